#pragma once
// Reads a whole table of the open catalogue in record order, straight from the file in large
// pieces and without moving the work area (no index is consulted, no key computed): what a
// pass over every record needs.

#include <cstdint>
#include <vector>

#include "engine/dbf_format.h"
#include "engine/work_area.h"

namespace kavelo {

// Calls visit(record, recNo) for every record of area's table that is not marked deleted,
// mapped onto a buffer of type Record (CdRecord, SongRecord, GadRecord).
template <typename Record, typename Visit>
void ScanTable(int area, Visit visit) {
  constexpr int32_t kChunk = 4096;
  WorkArea* a = AreaTable(area);
  if (a == nullptr) return;
  const std::size_t length = a->Table().RecordLength();
  std::vector<uint8_t> raw(static_cast<std::size_t>(kChunk) * length);
  for (int32_t first = 1; first <= a->RecCount(); first += kChunk) {
    const int32_t got = a->Table().ReadRecords(first, kChunk, raw.data(), "SCAN");
    for (int32_t i = 0; i < got; ++i) {
      const uint8_t* record = raw.data() + static_cast<std::size_t>(i) * length;
      if (record[0] == kDbfDeletedMark) continue;
      Record buffer{};
      a->Mapping().ToBuffer(record, reinterpret_cast<uint8_t*>(&buffer));
      visit(static_cast<const Record&>(buffer), first + i);
    }
  }
}

}  // namespace kavelo
