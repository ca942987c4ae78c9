/*
 * Turns the arguments into a ProgramCall and supplies the texts for its outcomes; nothing is
 * printed here. The table check uses bare file names, so the folder asked for must be made current
 * before it runs.
 */
#include "app/command_line.h"

#include "platform/file_system.h"

namespace kavelo {

ProgramCall ParseProgramCall(const std::vector<std::string>& args) {
  ProgramCall call;
  if (args.empty()) return call;
  if (args.size() == 1) {
    const std::string& a = args.front();
    if (a == "--help" || a == "-h") {
      call.kind = ProgramCall::Kind::kHelp;
    } else if (a == "--version") {
      call.kind = ProgramCall::Kind::kVersion;
    } else if (!a.empty() && a.front() != '-') {
      // A folder whose name starts with a dash has to be written as ./-name; an empty argument
      // falls through to the usage error.
      call.folder = a;
    } else {
      call.kind = ProgramCall::Kind::kUsageError;
    }
    return call;
  }
  // Two or more arguments are refused whatever they are, so --help together with a folder is an
  // error too.
  call.kind = ProgramCall::Kind::kUsageError;
  return call;
}

std::string ProgramHelpText() {
  return "Aufruf: kavelo [ORDNER]\n"
         "        kavelo --help | --version\n"
         "\n"
         "Kavelo, CD - Verwaltung: der Katalog einer CD-Sammlung im Ordner ORDNER\n"
         "(ohne Angabe: im aktuellen Ordner). Der Katalog sind die Tabellen CD1.DBF,\n"
         "CD2.DBF und CDGAD.DBF; einen leeren legt \"kavelo-db create ORDNER\" an.\n"
         "\n"
         "  --help      diese Hilfe\n"
         "  --version   die Version\n"
         "\n"
         "Im Programm: F1 Hilfe, Alt+X Ende. Mehr in \"man kavelo\".\n";
}

std::string ProgramVersionText() {
  return std::string("kavelo ") + KAVELO_VERSION + "\n";
}

std::string ProgramUsageError(const std::vector<std::string>& args) {
  // front() is read only when there is exactly one argument, so an empty list is not touched.
  std::string what =
      args.size() == 1 ? "unbekannte Angabe " + args.front() : std::string("zu viele Angaben");
  return "kavelo: " + what + ". Aufruf: kavelo [ORDNER] (kavelo --help erklärt mehr).\n";
}

std::vector<std::string> MissingTables() {
  std::vector<std::string> missing;
  for (const char* name : {"CD1.DBF", "CD2.DBF", "CDGAD.DBF"}) {
    if (!Files().Exists(name)) missing.emplace_back(name);
  }
  return missing;
}

std::string NoCatalogueText() {
  return "kavelo: In diesem Ordner ist kein Katalog (CD1.DBF, CD2.DBF und CDGAD.DBF fehlen).\n"
         "Einen leeren Katalog legt an:  kavelo-db create .\n"
         "Einen Katalog mit Beispiel-CDs:  kavelo-db demo .\n";
}

}  // namespace kavelo
