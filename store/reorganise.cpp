#include "store/reorganise.h"

#include <string>
#include <vector>

#include "engine/dbf_format.h"
#include "engine/dbf_table.h"
#include "engine/first_failure.h"
#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "engine/progress_window.h"
#include "engine/table_files.h"
#include "engine/work_area.h"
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
  Select(area);
  if (CurrentOrder() != 1) SET_ORDER_TO(1);
  FirstFailure failure;
  failure.Run([&] { SortedCopy(area, copyName); });
  if (failure.Failed()) failure.Run([&] { EraseFile(TableFileName(copyName)); });
  failure.RaiseFirst();
}

// Closes the table of area and removes its index files.
void CloseWithoutIndexes(int area) {
  Select(area);
  USE("", nullptr, 0);
  for (const CatalogIndex& index : CatalogIndexes()) {
    if (index.area == area) EraseFile(index.fileName);
  }
}

// Replaces the table of area by its sorted copy and opens it again with open, keeping the
// area's filter.
void ReplaceTable(int area, const std::string& copyName, void (*open)(UnfitIndex)) {
  FilterCondition filter = AreaTable(area)->Filter();
  CopySorted(area, copyName);
  CloseWithoutIndexes(area);
  ReplaceFile(TableFileName(copyName), TableFileName(TableAlias(area)));
  open(UnfitIndex::kReport);
  Select(area);
  if (filter) SetFilter(filter);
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
  // A stop between the two tables leaves the CD table in number order and the song table
  // not: the journal makes the next start reorganise again.
  Journal journal;
  journal.kind = JournalKind::kReorganise;
  WriteJournal(journal);
  ActivityOn();
  ReplaceTable(kCdArea, kCdCopy, OpenCdTable);
  ReplaceTable(kSongArea, kSongCopy, OpenSongTable);
  CloseWithoutIndexes(kGadArea);
  OpenGadTable(UnfitIndex::kReport);
  Select(kCdArea);
  ActivityOff();
  GoTop();
  RemoveJournal();
  return true;
}

}  // namespace kavelo
