/*
 * Builds the German texts the tool prints about itself from one table, which holds each command's
 * name, call and description. The list of all calls, the help for one command and the line for a
 * wrong call read that table, so an entry changed there changes in each of them. Nothing here
 * prints or runs a command: the functions return new strings and share no state but the constant
 * table. The help texts are UTF-8, while the line for a wrong call is code page 437, so a caller
 * has to treat the two differently.
 */
#include "tools/kavelo-db/command_help.h"

namespace kavelo {

namespace {

// One row of the table. The pointers refer to string literals, which live as long as the program,
// so nothing here is owned or freed.
struct CommandHelp {
  const char* name;
  // Goes unchanged into UTF-8 help and into the code page 437 line of UsageErrorText, so it has to
  // stay plain ASCII; an umlaut would come out wrong in one of them.
  const char* call;  // after "kavelo-db "
  const char* text;  // lines of at most 76 characters, each ending in a line feed
};

// The order here is the order of the list in ToolHelpText. Names have to be unique, since both
// lookups stop at the first match.
constexpr CommandHelp kCommands[] = {
    {"create", "create ORDNER",
     "Legt die drei leeren Tabellen CD1.DBF, CD2.DBF und CDGAD.DBF mit ihren sieben\n"
     "Indexdateien an.\n"},
    {"demo", "demo ORDNER [ANZAHL]",
     "Legt einen Katalog mit ANZAHL erfundenen CDs an (ohne Angabe 60).\n"},
    {"check", "check ORDNER",
     "Prüft jede Indexdatei gegen ihre Tabelle und den Katalog selbst (auch wohl\n"
     "doppelt erfasste CDs). Liest nur, auch während das Programm im Ordner offen\n"
     "ist. Exit-Status 1 bei Befunden an den Indexdateien.\n"},
    {"reindex", "reindex ORDNER",
     "Baut die sieben Indexdateien neu aus den Tabellen auf; die Tabellen bleiben.\n"},
    {"recover", "recover ORDNER",
     "Setzt die Datensatzzahl im Kopf jeder Tabelle nach der Länge ihrer Datei,\n"
     "wenn sie nicht passt, behält vorher eine Kopie (CD1.DBF.BAK usw.) und baut\n"
     "die Indexdateien neu auf. Sagt, was es geändert hat.\n"},
    {"read-cd", "read-cd ORDNER [LAUFWERK|ABBILD.cue] [--dry-run] [OPTIONEN]",
     "Speichert die Audio-CD im Laufwerk oder ein CD-Abbild: Titel und Dauern aus\n"
     "dem Inhaltsverzeichnis, Titel und Interpreten aus CD-TEXT. Nennt CDDB- und\n"
     "MusicBrainz-ID und sucht die CD im CDDB-Ordner (~/.cddb) und, wenn erlaubt\n"
     "(\"online = ...\" in kavelo.conf), bei gnudb und MusicBrainz. OPTIONEN:\n"
     "  --cddb-dir ORDNER  ein anderer CDDB-Ordner\n"
     "  --online           gnudb und MusicBrainz diesmal erlaubt\n"
     "  --pick N           von mehreren Einträgen den N-ten (am Terminal: Frage)\n"
     "  --allow-duplicates auch speichern, wenn es die CD schon gibt\n"},
    {"discid", "discid [LAUFWERK|ABBILD.cue]",
     "Nennt CDDB-ID, MusicBrainz-ID und Katalognummer der CD, ohne Katalog.\n"},
    {"import-cue", "import-cue ORDNER DATEI.cue... [--dry-run] [--allow-duplicates]",
     "Eine CD je Cue-Sheet (TITLE, PERFORMER, REM DATE, REM GENRE).\n"},
    {"import-cddb", "import-cddb ORDNER DATEI... [--dry-run] [--allow-duplicates]",
     "Eine CD je CDDB-Eintrag im xmcd-Format (freedb- und gnudb-Archive).\n"},
    {"import-files", "import-files ORDNER MUSIKORDNER... [--dry-run] [--allow-duplicates]",
     "Eine CD je Ordner gerippter Audiodateien (FLAC, Ogg, Opus, MP3, M4A) und\n"
     "CD-Nummer, mit Tags und Dauern (TagLib).\n"},
    {"import-csv", "import-csv ORDNER DATEI.csv [--dry-run] [--allow-duplicates]",
     "Die CDs einer CSV-Datei, wie der Export oder eine Tabellenkalkulation sie\n"
     "schreibt: Trennzeichen \",\", \";\" oder Tabulator, deutsche oder englische\n"
     "Spaltennamen.\n"},
    {"export", "export ORDNER [--csv DATEI] [--html DATEI] [--sep ;|,|tab]",
     "Der Katalog als CSV-Datei (eine Zeile je Titel) und/oder als HTML-Seite;\n"
     "\"-\" ist die Standardausgabe. --sep ';' schreibt die CSV-Datei für eine\n"
     "deutsche Tabellenkalkulation. Liest nur, auch während das Programm offen ist.\n"},
    {"stats", "stats ORDNER [--json]",
     "Die Sammlung auf einen Blick: CDs, Songs, Spielzeit, CDs nach Art, Stil und\n"
     "Jahrzehnt, CDs ohne Songs, Dauer oder Jahr; mit --json als JSON-Objekt.\n"
     "Liest nur, auch während das Programm offen ist.\n"},
};

// Puts 12 characters ahead of the call: the longest one, import-files with 67 characters, makes a
// line of 79.
std::string Entry(const CommandHelp& c) {
  return std::string("  kavelo-db ") + c.call + "\n";
}

}  // namespace

std::string ToolHelpText() {
  std::string text =
      "Aufruf: kavelo-db BEFEHL ORDNER [ANGABEN]\n"
      "        kavelo-db help [BEFEHL] | --help | --version\n"
      "\n"
      "Das Werkzeug zu Kavelo: legt Kataloge an, prüft sie, baut ihre Indexdateien\n"
      "neu auf und bringt CDs hinein und hinaus. Die Befehle:\n"
      "\n";
  // Only the calls are listed here; the descriptions are left to CommandHelpText.
  for (const CommandHelp& c : kCommands) text += Entry(c);
  text +=
      "\n"
      "--dry-run zeigt, was ein Import speichern würde, und speichert nichts.\n"
      "Ein Import speichert die CDs in Gruppen von bis zu 50, jede vollständig;\n"
      "ein Abbruch (kill, Stromausfall) verliert höchstens die Gruppe, die er\n"
      "gerade schreibt, nie einen Teil einer CD; ein neuer Lauf speichert den Rest.\n"
      "Eine CD mit Titel und Interpret einer gespeicherten CD übergeht ein Import mit\n"
      "einem Hinweis; --allow-duplicates speichert sie trotzdem.\n"
      "\"kavelo-db help BEFEHL\" erklärt einen Befehl; mehr in \"man kavelo-db\".\n"
      "Exit-Status: 0 erledigt, 1 fehlgeschlagen, 2 falscher Aufruf.\n";
  return text;
}

// Compares the whole name, case included, so "Check" or an empty string finds nothing. "help" has
// no row in the table either and gives nullopt.
std::optional<std::string> CommandHelpText(const std::string& command) {
  for (const CommandHelp& c : kCommands) {
    // The description already ends in a line feed, so none is added after it.
    if (command == c.name) return std::string("Aufruf: kavelo-db ") + c.call + "\n\n" + c.text;
  }
  return std::nullopt;
}

std::string UsageErrorText(const std::string& command) {
  for (const CommandHelp& c : kCommands) {
    if (command == c.name) {
      // \x84 is the code page 437 byte for "ä". A hex escape takes in every hex digit after it;
      // the "r" that follows is none and so ends it.
      return std::string("kavelo-db: falscher Aufruf. Aufruf: kavelo-db ") + c.call +
             " (kavelo-db help " + c.name + " erkl\x84rt ihn).";
    }
  }
  // Reached for an unknown or empty command as well, so the caller gets a usable line without
  // checking the name first.
  return "kavelo-db: falscher Aufruf. Aufruf: kavelo-db BEFEHL ORDNER [ANGABEN]"
         " (kavelo-db --help zeigt die Befehle).";
}

std::string ToolVersionText() {
  return std::string("kavelo-db ") + KAVELO_VERSION + "\n";
}

}  // namespace kavelo
