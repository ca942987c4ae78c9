#include <string>

#include "engine/dbf_table.h"
#include "engine/engine_settings.h"
#include "engine/navigation.h"
#include "engine/table_files.h"
#include "engine/upkeep_marker.h"
#include "engine/work_area.h"
#include "engine/work_area_registry.h"
#include "platform/cp437.h"
#include "store/area_scope.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/engine_defaults.h"
#include "store/pending_upkeep.h"
#include "tools/kavelo-db/catalogue_findings.h"
#include "tools/kavelo-db/counted_text.h"
#include "tools/kavelo-db/index_file_checks.h"
#include "tools/kavelo-db/tool_commands.h"

namespace kavelo {

namespace {

// Opens the table of area without its index files, so that reading it in record order moves
// no index. What its file holds past the header's count is reported: records past it that no
// change under way explains are damage (a problem, with the recovery as the way out); an
// append that a stop cut short is a finding. Returns the number of problems.
std::size_t OpenTableOf(int area) {
  Select(area);
  switch (area) {
    case kCdArea:
      USE(TableAlias(area), &Buffers().Cd, sizeof(CdRecord));
      break;
    case kSongArea:
      USE(TableAlias(area), &Buffers().Song, sizeof(SongRecord));
      break;
    default:
      USE(TableAlias(area), &Buffers().Gad, sizeof(GadRecord));
      break;
  }
  DbfTable& table = AreaTable(area)->Table();
  const DbfTable::Tail tail = table.TailPastCount("CHECK");
  const std::string name = table.Path();
  if (tail.kind == DbfTable::Tail::Kind::kNone) return 0;
  if (tail.kind == DbfTable::Tail::Kind::kPartialRecord) {
    Say(name + ": hinter Datensatz " + std::to_string(table.RecordCount()) + " stehen " +
        std::to_string(tail.bytes) +
        " Bytes eines Datensatzes, dessen Speichern nicht zu Ende kam; der Start von Kavelo "
        "oder ein schreibender Befehl entfernt sie."_cp);
    return 0;
  }
  if (TailIsUnderWay(name)) {
    Say(name + ": " + std::to_string(tail.records) + " Datensätze hinter der Zahl im Kopf ("_cp +
        std::to_string(table.RecordCount()) +
        ") gehören zum unterbrochenen Vorgang (siehe oben)."_cp);
    return 0;
  }
  Complain(name + ": " + std::to_string(tail.byLength - table.RecordCount()) +
           " Datensätze liegen hinter der Zahl im Kopf ("_cp + std::to_string(table.RecordCount()) +
           "), die Länge der Datei ergibt "_cp + std::to_string(tail.byLength) +
           ". Abhilfe: den Ordner sichern, dann kavelo-db recover ORDNER"_cp);
  return 1;
}

// What a stop left under way is a finding: the check only reads, and the program's start or
// reindex finishes it. A journal or commit file that cannot be read whole is an error.
struct UnderWay {
  std::size_t findings = 0;
  bool damaged = false;
};

UnderWay ReportUnderWay() {
  UnderWay state;
  for (const PendingUpkeep& pending : PendingUpkeeps()) {
    if (pending.damaged) {
      Complain("kavelo-db: " + PendingUpkeepLine(pending));
      state.damaged = true;
    } else {
      Say("Katalog: " + PendingUpkeepLine(pending));
      ++state.findings;
    }
  }
  return state;
}

}  // namespace

// The check only reads: the tables and index files are opened for reading, nothing under way
// is finished and no index file built, so that it works on a write-protected catalogue and
// cannot change one.
int CheckCommand() {
  EngineDefaults();
  Settings().readOnly = true;
  Settings().openPastCount = true;
  const UnderWay underWay = ReportUnderWay();
  std::size_t tableProblems = 0;
  for (int area : {kCdArea, kSongArea, kGadArea}) tableProblems += OpenTableOf(area);
  std::size_t problems = tableProblems;
  problems += CheckIndexFiles();
  RestOnCdTable();
  const std::size_t findings = underWay.findings + CheckCatalogue();
  CloseAllAreas();
  if (tableProblems > 0) {
    Complain(std::to_string(problems) +
             " Fehler in den Tabellen und Indexdateien. Abhilfe: den Ordner sichern, dann "
             "kavelo-db recover ORDNER (zählt die Datensätze nach der Dateilänge und baut die "
             "Indexdateien neu)"_cp);
  } else if (problems > 0) {
    Complain(std::to_string(problems) +
             " Fehler in den Indexdateien. Abhilfe: kavelo-db reindex ORDNER"_cp);
  } else {
    Say("Alle sieben Indexdateien passen zu ihren Tabellen.");
  }
  if (findings > 0) {
    Say(Counted(static_cast<long>(findings), "Befund", "Befunde") +
        " im Katalog (doppelte Nummern, Titel ohne CD, abweichende Titelzahlen "
        "oder ungültige Dauern und Jahre); reindex ändert daran nichts, das ist im Programm zu "
        "berichtigen."_cp);
  } else {
    Say("Katalog: keine doppelten Nummern, keine Titel ohne CD, alle Titelzahlen stimmen, "
        "alle Dauern und Jahre sind gültig."_cp);
  }
  return problems > 0 || underWay.damaged ? kToolFailed : kToolOk;
}

}  // namespace kavelo
