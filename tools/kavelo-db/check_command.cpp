#include <string>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/error_codes.h"
#include "engine/ind_check.h"
#include "engine/index_slots.h"
#include "engine/navigation.h"
#include "engine/table_files.h"
#include "engine/work_area.h"
#include "platform/cp437.h"
#include "store/catalog_tables.h"
#include "tools/kavelo-db/catalogue_findings.h"
#include "tools/kavelo-db/tool_commands.h"

namespace kavelo {

namespace {

// The key every record of the current area should have in index.
std::vector<IndExpectedKey> ExpectedKeys(const CatalogIndex& index) {
  std::vector<IndExpectedKey> keys;
  int32_t count = RecCount();
  for (int32_t r = 1; r <= count; ++r) {
    GO(r);
    keys.push_back({r, index.key()});
  }
  return keys;
}

// Checks one open index file; says every problem and returns how many there were.
std::size_t CheckIndex(const CatalogIndex& index) {
  Select(index.area);
  std::vector<IndExpectedKey> expected = ExpectedKeys(index);
  IndCheckReport report =
      CheckOpenIndex(AreaIndexSlots(index.area), index.slot, RecCount(), &expected);
  if (report.Sound()) {
    Say(std::string(index.fileName) + ": in Ordnung (" + std::to_string(expected.size()) +
        std::string(" Schlüssel)"_cp));
  }
  for (const std::string& problem : report.problems) {
    Complain(std::string(index.fileName) + ": " + problem);
  }
  return report.problems.size();
}

// The numbers of the index component's errors: an index file that does not open or does not
// fit its table is a finding of the check, not a failure of the tool.
bool IsIndexError(int code) {
  return code >= kErrKeyNotInIndex && code <= kErrInternal;
}

}  // namespace

// When every index file is there the check only reads: it opens the tables and index files
// for reading, so that it works on a write-protected catalogue and cannot change one. Missing
// index files are built first, as at the program's start, which needs a writable folder.
int CheckCommand() {
  bool allThere = true;
  for (const CatalogIndex& index : CatalogIndexes()) allThere &= FileExists(index.fileName);
  Settings().readOnly = allThere;
  try {
    OpenCatalogue();
  } catch (const EngineError& e) {
    if (!IsIndexError(e.Code())) throw;
    Complain(EngineErrorLine(e));
    CloseAfterError();
    Complain(
        std::string("Eine Indexdatei ist beschädigt oder gehört nicht zu ihrer Tabelle. "
                    "Abhilfe: kavelo-db reindex ORDNER"_cp));
    return kToolFailed;
  }
  std::size_t problems = 0;
  for (const CatalogIndex& index : CatalogIndexes()) problems += CheckIndex(index);
  Select(kCdArea);
  const std::size_t findings = CheckCatalogue();
  CloseAllAreas();
  if (problems > 0) {
    Complain(std::to_string(problems) +
             std::string(" Fehler in den Indexdateien. Abhilfe: kavelo-db reindex ORDNER"_cp));
  } else {
    Say("Alle sieben Indexdateien passen zu ihren Tabellen.");
  }
  if (findings > 0) {
    Say(std::to_string(findings) +
        std::string(" Befunde im Katalog (doppelte Nummern, Titel ohne CD oder abweichende "
                    "Titelzahlen); reindex ändert daran nichts, das ist im Programm zu "
                    "berichtigen."_cp));
  } else {
    Say("Katalog: keine doppelten Nummern, keine Titel ohne CD, alle Titelzahlen stimmen.");
  }
  return problems > 0 ? kToolFailed : kToolOk;
}

}  // namespace kavelo
