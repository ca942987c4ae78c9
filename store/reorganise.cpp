#include "store/reorganise.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/dbf_format.h"
#include "engine/dbf_table.h"
#include "engine/engine_error.h"
#include "engine/error_codes.h"
#include "engine/first_failure.h"
#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "engine/progress_window.h"
#include "engine/table_files.h"
#include "engine/work_area.h"
#include "platform/cp437.h"
#include "platform/file_system.h"
#include "store/area_scope.h"
#include "store/catalog_tables.h"
#include "store/cd_journal.h"
#include "store/reorganise_copy.h"

namespace kavelo {

namespace {

// The sorted copies, named without the extension DBF.
constexpr const char* kCdCopy = "CDTSort";
constexpr const char* kSongCopy = "CDSort";

// Writes the area's records in slot-1 order into the table copyName; a copy that fails
// half-way is removed before the error goes on, so that it takes no room on a full disk.
void CopySorted(int area, const std::string& copyName) {
  const AreaScope sorted(area);
  if (CurrentOrder() != 1) SET_ORDER_TO(1);
  FirstFailure failure;
  failure.Run([&] { SortedCopy(area, copyName); });
  if (failure.Failed()) failure.Run([&] { EraseFile(TableFileName(copyName)); });
  failure.RaiseFirst();
}

// The index files of area with their permission bits, owner and group.
using IndexAttributes = std::vector<std::pair<std::string, FileAttributes>>;

// Closes the table of area and removes its index files; returns what they were like, for
// the files built afresh to take over (KeepIndexAttributes).
IndexAttributes CloseWithoutIndexes(int area) {
  const AreaScope closed(area);
  USE("", nullptr, 0);
  IndexAttributes kept;
  for (const CatalogIndex& index : CatalogIndexes()) {
    if (index.area != area) continue;
    kept.emplace_back(index.fileName, Files().AttributesOf(index.fileName));
    EraseFile(index.fileName);
  }
  return kept;
}

// The index files built afresh get the permission bits, owner and group of the ones they
// replace. A file that cannot take them is an engine error, as a replacement's rename is.
void KeepIndexAttributes(const IndexAttributes& kept) {
  for (const auto& [name, attributes] : kept) {
    int error = 0;
    if (attributes.present && Files().Exists(name) &&
        !Files().SetAttributes(name, attributes, &error)) {
      RaiseEngineError(DosErrorCode(error, IoStep::kWrite),
                       "Fehler beim Setzen der Rechte von "_cp + name + " [REORG]");
    }
  }
}

// Replaces the table of area by its sorted copy and opens it again with open, keeping the
// area's filter.
void ReplaceTable(int area, const std::string& copyName, void (*open)(UnfitIndex)) {
  FilterCondition filter = AreaTable(area)->Filter();
  CopySorted(area, copyName);
  const IndexAttributes kept = CloseWithoutIndexes(area);
  ReplaceFile(TableFileName(copyName), TableFileName(TableAlias(area)));
  open(UnfitIndex::kReport);
  KeepIndexAttributes(kept);
  if (filter) {
    const AreaScope replaced(area);
    SetFilter(filter);
  }
  ActivityOn();
}

// Whether a record of area's table carries the deletion mark.
bool HoldsMarkedRecord(int area) {
  constexpr int32_t kChunk = 1024;
  DbfTable& table = AreaTable(area)->Table();
  std::vector<uint8_t> raw(static_cast<std::size_t>(kChunk) * table.RecordLength());
  for (int32_t first = 1; first <= table.RecordCount(); first += kChunk) {
    const int32_t got = table.ReadRecords(first, kChunk, raw.data(), "REORGANISE");
    for (int32_t i = 0; i < got; ++i) {
      if (raw[static_cast<std::size_t>(i) * table.RecordLength()] == kDbfDeletedMark) return true;
    }
  }
  return false;
}

}  // namespace

bool Reorganise() {
  // A single CD's removed songs are packed away all the same.
  if (AreaTable(kCdArea)->RecCount() < 2 && !HoldsMarkedRecord(kSongArea)) return false;
  const AreaScope cds(kCdArea);
  // A stop between the two tables leaves the CD table in number order and the song table
  // not: the journal makes the next start reorganise again.
  Journal journal;
  journal.kind = JournalKind::kReorganise;
  WriteJournal(journal);
  ActivityOn();
  ReplaceTable(kCdArea, kCdCopy, OpenCdTable);
  ReplaceTable(kSongArea, kSongCopy, OpenSongTable);
  const IndexAttributes kept = CloseWithoutIndexes(kGadArea);
  OpenGadTable(UnfitIndex::kReport);
  KeepIndexAttributes(kept);
  ActivityOff();
  GoTop();
  RemoveJournal();
  return true;
}

}  // namespace kavelo
