#pragma once
// The dBASE III table file, byte by byte (all integers little-endian):
//
//   offset  size  field
//   0       1     version: 03h (dBASE III), 83h (with memo file); other dBASE-family bytes
//                 with the same layout are accepted on reading
//   1       3     date of last update: year - 1900, month, day
//   4       4     record count
//   8       2     header length: 32 + 32 * fields + 1 (other tools may add padding after the
//                 terminator)
//   10      2     record length: 1 + the sum of the field widths
//   12      20    reserved; byte 29 names the code page (01h: code page 437)
//   32      32*n  field descriptors:
//                   0   11  name, NUL-padded (any bytes; fields are bound by position)
//                   11  1   type: C character, N or F numeric, L logical, D date, M memo
//                   12  4   reserved
//                   16  1   width
//                   17  1   decimals
//                   18  14  reserved
//   32+32n  1     terminator 0Dh
//   header length onwards: the records, each of record length bytes: the deletion mark
//                 ("*" deleted, " " not), then the fields' texts in descriptor order
//   after the last record: the end-of-file mark 1Ah

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kavelo {

inline constexpr std::size_t kDbfPrefixSize = 32;
inline constexpr std::size_t kDbfDescriptorSize = 32;
inline constexpr uint8_t kDbfVersion3 = 0x03;
inline constexpr uint8_t kDbfVersion3Memo = 0x83;
inline constexpr uint8_t kDbfTerminator = 0x0D;
inline constexpr uint8_t kDbfEofMark = 0x1A;
inline constexpr uint8_t kDbfDeletedMark = '*';
inline constexpr uint8_t kDbfLiveMark = ' ';
inline constexpr uint8_t kDbfCodePage437 = 0x01;
inline constexpr std::size_t kDbfMaxFieldName = 11;
inline constexpr int kDbfYearBase = 1900;

struct DbfField {
  std::string name;
  char type = 'C';
  uint8_t width = 1;
  uint8_t decimals = 0;
};

struct DbfDate {
  int year = 1980;  // full year
  int month = 1;
  int day = 1;
  bool operator==(const DbfDate&) const = default;
};

struct DbfHeader {
  uint8_t version = kDbfVersion3;
  DbfDate lastUpdate;
  uint32_t recordCount = 0;
  uint16_t headerLength = 0;
  uint16_t recordLength = 0;
  uint8_t codePage = kDbfCodePage437;
  std::vector<DbfField> fields;
};

// Today's date on the local clock.
DbfDate Today();

// The header of a new table with these fields (lengths computed, no records).
DbfHeader MakeHeader(const std::vector<DbfField>& fields, uint8_t codePage);

// The whole header (prefix, descriptors, terminator), headerLength bytes.
std::vector<uint8_t> EncodeHeader(const DbfHeader& header);
// The first 12 bytes: version, date, record count, header length, record length.
std::vector<uint8_t> EncodeHeaderPrefix(const DbfHeader& header);

// Decodes the 32-byte prefix. Empty on success, else the reason (code page 437).
std::string DecodePrefix(const uint8_t* prefix, DbfHeader* header);
// Decodes the field descriptors from the whole header (header->headerLength bytes) and checks
// them against the record length. Empty on success, else the reason.
std::string DecodeFields(const uint8_t* data, DbfHeader* header);
// Checks that the file holds every record the header counts. Empty on success.
std::string CheckRecordsPresent(const DbfHeader& header, uint64_t fileSize);

}  // namespace kavelo
