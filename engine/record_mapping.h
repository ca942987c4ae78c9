#pragma once
// The mapping of a file record onto a record buffer and back. The buffer starts with the
// deletion flag and holds one member per field, in descriptor order, packed without gaps:
//
//   buffer member                 size         file field
//   Deleted (bool)                1            deletion mark: "*" -> 1, else 0
//   text(n): length, n chars      n + 1        C width n: all n characters (length n);
//                                              written left-aligned, blank-padded
//   int32, little-endian          4            N/F without decimals: written right-aligned,
//                                              asterisks when too wide
//   6-byte real                   6            N/F with decimals
//   bool                          1            L: true for T t Y y; written T or F
//   text(10)                      11           D (YYYYMMDD): the date in the date format
//   int32 block number            4            M: the memo block number (10 digits)

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/dbf_format.h"

namespace kavelo {

class RecordMapping {
 public:
  enum class Kind : uint8_t { kText, kInteger, kReal, kLogical, kDate, kMemo };
  struct Slot {
    Kind kind;
    std::size_t recordOffset;  // in the file record (after the deletion mark: >= 1)
    std::size_t bufferOffset;
    uint8_t width;
    uint8_t decimals;
  };

  explicit RecordMapping(const std::vector<DbfField>& fields);

  // The buffer size this mapping needs.
  std::size_t BufferSize() const { return bufferSize_; }
  std::size_t RecordLength() const { return recordLength_; }
  const std::vector<Slot>& Slots() const { return slots_; }

  // File record (RecordLength() bytes) -> buffer (BufferSize() bytes), and back.
  void ToBuffer(const uint8_t* record, uint8_t* buffer) const;
  void ToRecord(const uint8_t* buffer, uint8_t* record) const;
  // The blank record: not deleted, texts all blanks at full width, numbers 0, false, blank
  // date.
  void Blank(uint8_t* buffer) const;

 private:
  // The text fields apart, in a tight loop without the switch of the other kinds: most fields
  // of a record are texts, and a walk maps every record it reads.
  struct TextSlot {
    std::size_t recordOffset;
    std::size_t bufferOffset;
    uint8_t width;
  };

  std::vector<Slot> slots_;
  std::vector<TextSlot> texts_;
  std::vector<Slot> others_;  // the slots that are not texts
  std::size_t bufferSize_ = 1;
  std::size_t recordLength_ = 1;
};

}  // namespace kavelo
