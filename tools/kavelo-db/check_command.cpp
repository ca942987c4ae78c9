#include <string>

#include "engine/commit_file.h"
#include "engine/engine_settings.h"
#include "engine/error_codes.h"
#include "engine/ind_check_table.h"
#include "engine/index_key.h"
#include "engine/index_on.h"
#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "engine/table_files.h"
#include "engine/upkeep_marker.h"
#include "engine/work_area.h"
#include "engine/work_area_registry.h"
#include "platform/cp437.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/cd_journal.h"
#include "store/engine_defaults.h"
#include "store/journal_roll_forward.h"
#include "tools/kavelo-db/catalogue_findings.h"
#include "tools/kavelo-db/counted_text.h"
#include "tools/kavelo-db/tool_commands.h"

namespace kavelo {

namespace {

// The numbers of the index component's errors: an index file that does not open or does not
// fit its table is a finding of the check, not a failure of the tool.
bool IsIndexError(int code) {
  return code >= kErrKeyNotInIndex && code <= kErrInternal;
}

std::string MarkerOf(int area) {
  return UpkeepMarkerName(TableFileName(TableAlias(area)));
}

// Opens the table of area without its index files, so that reading it in record order moves
// no index, and builds its missing index files as the program's start does, and all of them
// when the table's upkeep marker shows a change cut short (then the marker goes).
void OpenTableOf(int area) {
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
  const bool interrupted = FileExists(MarkerOf(area));
  for (const CatalogIndex& index : CatalogIndexes()) {
    if (index.area == area && (interrupted || !FileExists(index.fileName))) {
      Index_On(index.key, index.nameText);
    }
  }
  if (interrupted) EraseFile(MarkerOf(area));
}

// Opens the index file as the program does and closes it again; the error it raises, if any,
// is the finding.
std::size_t CheckOpens(const CatalogIndex& index) {
  try {
    Set_Index_To(index.key, index.nameText, 1);
    Set_Index_To(index.key, "", 1);
  } catch (const EngineError& e) {
    if (!IsIndexError(e.Code())) throw;
    Complain(std::string(index.fileName) + ": " + EngineErrorLine(e));
    return 1;
  }
  return 0;
}

// Checks one index file against its table, which is open in its area without indexes; says
// every problem and returns how many there were.
std::size_t CheckIndex(const CatalogIndex& index) {
  Select(index.area);
  std::size_t problems = CheckOpens(index);
  IndCheckReport report =
      CheckIndexAgainstTable(*AreaHost(index.area), index.key, ParseIndexName(index.nameText));
  if (report.Sound() && problems == 0) {
    Say(std::string(index.fileName) + ": in Ordnung (" + std::to_string(RecCount()) +
        " Schlüssel)"_cp);
  }
  for (const std::string& problem : report.problems) {
    Complain(std::string(index.fileName) + ": " + problem);
  }
  return problems + report.problems.size();
}

// A journal left by a change that a stop cut short is a finding of the catalogue: the check
// only reads, and the next opening for writing completes the change. A damaged journal is an
// error: its change cannot be completed, and the user decides (the message says how).
struct JournalState {
  std::size_t findings = 0;
  bool damaged = false;
};

JournalState CheckJournal() {
  if (!JournalPresent()) return {};
  if (const std::optional<Journal> journal = ReadJournal()) {
    Say("Katalog: "_cp + kJournalFileName + " hält einen unterbrochenen Vorgang ("_cp +
        JournalKindText(journal->kind) +
        "); Kavelo oder kavelo-db reindex führt ihn beim nächsten Öffnen zu Ende."_cp);
    return {1, false};
  }
  Complain("kavelo-db: " + DamagedJournalText());
  return {0, true};
}

}  // namespace

// When every index file is there and nothing was cut short the check only reads: it opens the
// tables and index files for reading, so that it works on a write-protected catalogue and
// cannot change one. As at the program's start, a write group cut short in its commit is
// finished first, and missing index files and those of a table with an upkeep marker are
// built first, which needs a writable folder.
int CheckCommand() {
  EngineDefaults();
  FinishWriteGroup();
  bool allThere = true;
  for (const CatalogIndex& index : CatalogIndexes()) allThere &= FileExists(index.fileName);
  for (int area : {kCdArea, kSongArea, kGadArea}) allThere &= !FileExists(MarkerOf(area));
  Settings().readOnly = allThere;
  for (int area : {kCdArea, kSongArea, kGadArea}) OpenTableOf(area);
  std::size_t problems = 0;
  for (const CatalogIndex& index : CatalogIndexes()) problems += CheckIndex(index);
  Select(kCdArea);
  const JournalState journal = CheckJournal();
  const std::size_t findings = journal.findings + CheckCatalogue();
  CloseAllAreas();
  if (problems > 0) {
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
  return problems > 0 || journal.damaged ? kToolFailed : kToolOk;
}

}  // namespace kavelo
