#pragma once
// Reads a whole table of the open catalogue in record order, straight from the file in large
// pieces and without moving the work area (no index is consulted, no key computed, the Art
// filter does not apply): what a pass over every record needs.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/dbf_format.h"
#include "engine/work_area.h"

namespace kavelo {

// Calls visit(record, recNo) for every record of area's table that is not marked deleted,
// with the record's bytes as the file holds them.
template <typename Visit>
void ScanRawTable(int area, Visit visit) {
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
      visit(record, first + i);
    }
  }
}

// The same, each record mapped onto a buffer of type Record (CdRecord, SongRecord,
// GadRecord).
template <typename Record, typename Visit>
void ScanTable(int area, Visit visit) {
  WorkArea* a = AreaTable(area);
  if (a == nullptr) return;
  ScanRawTable(area, [&](const uint8_t* record, int32_t recNo) {
    Record buffer{};
    a->Mapping().ToBuffer(record, reinterpret_cast<uint8_t*>(&buffer));
    visit(static_cast<const Record&>(buffer), recNo);
  });
}

// Record recNo (1..RecCount()) of area's table mapped onto a buffer of type Record, read
// from the file as ScanTable reads it, without moving the work area.
template <typename Record>
Record ReadTableRecord(int area, int32_t recNo) {
  WorkArea* a = AreaTable(area);
  std::vector<uint8_t> raw(a->Table().RecordLength());
  Record buffer{};
  if (a->Table().ReadRecords(recNo, 1, raw.data(), "SCAN") == 1) {
    a->Mapping().ToBuffer(raw.data(), reinterpret_cast<uint8_t*>(&buffer));
  }
  return buffer;
}

// Where the field name (upper case) lies in a raw record of area's table: its offset from
// the record's first byte (the deletion mark) and its width; width 0 when there is none.
struct RawField {
  std::size_t offset = 0;
  std::size_t width = 0;
};
inline RawField RawFieldOf(int area, std::string_view name) {
  WorkArea* a = AreaTable(area);
  if (a == nullptr) return {};
  std::size_t offset = 1;  // the deletion mark
  for (const DbfField& field : a->Table().Header().fields) {
    if (field.name == name) return {offset, field.width};
    offset += field.width;
  }
  return {};
}

}  // namespace kavelo
