// kavelo-db: the companion tool of Kavelo. It makes and looks after the catalogue files in a
// folder and brings CDs in and out (tool_call.h lists the commands):
//   create, demo       a new catalogue, empty or with invented CDs
//   check, reindex     the index files checked against the tables (and the catalogue
//                      itself), or built afresh
//   recover            each table's count set from its file's length (a copy kept), then
//                      the index files built afresh
//   read-cd            the audio CD in a drive, or a cue/BIN image, looked up in the local
//                      CDDB folder and, where allowed, online
//   discid             the disc identifiers alone
//   import-cue, import-cddb, import-files, import-csv
//                      CDs from cue sheets, CDDB (xmcd) files, folders of ripped audio
//                      files, or a CSV file
//   export             the catalogue as CSV and/or one HTML page
//   stats              the catalogue at a glance, as text or JSON
// A command that changes the catalogue holds the folder lock while it works, so it never runs
// beside the program on the same files; check, export and stats only read and run beside it, seeing
// the catalogue between two changes (platform/change_lock.h). --help, --version and
// help COMMAND explain the calls (command_help.h); a wrong call ends with exit status 2. An engine
// error is one line on standard error with the engine's number and text, and the tool ends with
// that number; only check takes an index file that does not open as one of its findings (exit 1,
// with the advice to run reindex).

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/engine_error.h"
#include "platform/change_lock.h"
#include "platform/cp437.h"
#include "platform/folder_lock.h"
#include "platform/system_error_text.h"
#include "store/catalogue_lock.h"
#include "tools/kavelo-db/command_help.h"
#include "tools/kavelo-db/import_commands.h"
#include "tools/kavelo-db/reader_output.h"
#include "tools/kavelo-db/tool_call.h"
#include "tools/kavelo-db/tool_commands.h"

namespace kavelo {
namespace {

constexpr int kUsageError = 2;
// How long check, export and stats wait for a change in progress to end.
constexpr int kReaderWaitMs = 10'000;

int Dispatch(const ToolCall& call) {
  const std::string& c = call.command;
  if (c == "create") return CreateCommand();
  if (c == "demo") return DemoCommand(call.demoCds);
  if (c == "check") return CheckCommand();
  if (c == "reindex") return ReindexCommand();
  if (c == "recover") return RecoverCommand();
  if (c == "read-cd") return ReadCdCommand(call);
  if (c == "import-cue") return ImportCueCommand(call.files, call.dryRun, call.allowDuplicates);
  if (c == "import-cddb") return ImportCddbCommand(call.files, call.dryRun, call.allowDuplicates);
  if (c == "import-files") return ImportFilesCommand(call.files, call.dryRun, call.allowDuplicates);
  if (c == "stats") return StatsCommand(call.json);
  if (c == "import-csv")
    return ImportCsvCommand(call.files.front(), call.dryRun, call.allowDuplicates);
  return ExportCommand(call.csvPath, call.htmlPath, call.csvSeparator);
}

// The commands that only read: they work beside the program that changes the catalogue.
bool OnlyReads(const std::string& command) {
  return command == "check" || command == "export" || command == "stats";
}

// --help, --version and help [COMMAND]; nullopt when the call is none of them.
std::optional<int> Explain(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  std::string first = argv[1];
  if (argc == 2 && (first == "--help" || first == "-h")) {
    std::fputs(ToolHelpText().c_str(), stdout);
    return kToolOk;
  }
  if (argc == 2 && first == "--version") {
    std::fputs(ToolVersionText().c_str(), stdout);
    return kToolOk;
  }
  if (first != "help" || argc > 3) return std::nullopt;
  if (argc == 2) {
    std::fputs(ToolHelpText().c_str(), stdout);
    return kToolOk;
  }
  if (std::optional<std::string> text = CommandHelpText(argv[2])) {
    std::fputs(text->c_str(), stdout);
    return kToolOk;
  }
  std::fprintf(stderr, "kavelo-db: unbekannter Befehl %s (kavelo-db --help zeigt die Befehle).\n",
               argv[2]);
  return kUsageError;
}

std::string LockError(int error) {
  return "kavelo-db: "_cp + kChangeLockName + " ist nicht zu öffnen ("_cp + SystemErrorText(error) +
         ").";
}

int RunCommand(const ToolCall& call) {
  try {
    return Dispatch(call);
  } catch (const EngineError& e) {
    Complain(EngineErrorLine(e));
    CloseAfterError();
    return e.Code();
  }
}

// Why a reader cannot read now: a change that went on past the bound, or the lock's error.
std::string ReaderRefusal(int error) {
  if (error != ETIMEDOUT) return LockError(error);
  return "kavelo-db: Der Katalog wird seit "_cp + std::to_string(kReaderWaitMs / 1000) +
         " Sekunden geändert (ein Import, eine Reorganisation oder das Programm bei der "
         "Arbeit). Bitte später noch einmal versuchen."_cp;
}

// check, export and stats: no writer's lock; the change lock shared while the tables are open.
int RunReader(const ToolCall& call) {
  ChangeLock changeLock;
  int error = 0;
  if (!changeLock.OpenForReader(call.folder, kReaderWaitMs, &error)) {
    Complain(ReaderRefusal(error));
    return kToolFailed;
  }
  if (::chdir(call.folder.c_str()) != 0) {
    Complain("kavelo-db: Der Ordner "_cp + Utf8ToCp437(call.folder) + " ist nicht zu öffnen."_cp);
    return kToolFailed;
  }
  ReaderOutput output;
  if (!output.Begin()) {
    Complain("kavelo-db: Keine temporäre Datei für die Ausgabe (TMPDIR prüfen)."_cp);
    return kToolFailed;
  }
  if (!changeLock.HoldShared(kReaderWaitMs, &error)) {
    Complain(ReaderRefusal(error));
    return kToolFailed;
  }
  int code = RunCommand(call);
  changeLock.Release();
  if (!output.Finish()) {
    Complain("kavelo-db: Fehler beim Schreiben der Standardausgabe.");
    return kToolFailed;
  }
  return code;
}

// Every other command: the writer's lock, and the change lock for the whole run.
int RunWriter(const ToolCall& call) {
  const std::string& folder = call.folder;
  if (call.command == "create" || call.command == "demo") {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
  }
  FolderLock lock;
  if (std::optional<std::string> refusal = LockCatalogue(lock, folder)) {
    Complain("kavelo-db: " + *refusal);
    return kToolFailed;
  }
  ChangeLock changeLock;
  int error = 0;
  if (!changeLock.OpenForWriter(folder, &error)) {
    Complain(LockError(error));
    return kToolFailed;
  }
  changeLock.HoldExclusive();
  if (::chdir(folder.c_str()) != 0) {
    Complain("kavelo-db: Der Ordner "_cp + Utf8ToCp437(folder) + " ist nicht zu öffnen."_cp);
    return kToolFailed;
  }
  return RunCommand(call);
}

int Run(int argc, char** argv) {
  if (std::optional<int> code = Explain(argc, argv)) return *code;
  ToolCall call;
  if (!ParseToolCall(argc, argv, &call)) {
    Complain(UsageErrorText(argc > 1 ? argv[1] : ""));
    return kUsageError;
  }
  if (call.command == "discid") return DiscIdCommand(call.device);
  return OnlyReads(call.command) ? RunReader(call) : RunWriter(call);
}

}  // namespace
}  // namespace kavelo

int main(int argc, char** argv) {
  return kavelo::Run(argc, argv);
}
