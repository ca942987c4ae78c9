/*
 * Translates between DbfHeader and the header bytes of a table file, without any file access of
 * its own. Reading goes in steps: DecodePrefix takes the fixed part and yields the header length,
 * the caller then supplies that many bytes to DecodeFields, and CheckRecordsPresent compares the
 * result with the file size. The later steps rely on the earlier ones having succeeded. Writing
 * starts with MakeHeader and EncodeHeader, while EncodeHeaderPrefix serves later updates of date
 * and count.
 */
#include "engine/dbf_format.h"

#include <ctime>

#include "platform/cp437.h"

namespace kavelo {

namespace {

constexpr std::size_t kVersionAt = 0, kDateAt = 1, kCountAt = 4, kHeaderLengthAt = 8,
                      kRecordLengthAt = 10, kCodePageAt = 29;
constexpr std::size_t kNameAt = 0, kTypeAt = 11, kWidthAt = 16, kDecimalsAt = 17;
// Ends after the record length, so that rewriting these bytes in an existing file leaves its code
// page and descriptors alone.
constexpr std::size_t kEncodedPrefix = 12;
constexpr uint8_t kMaxNumericWidth = 20;
constexpr uint8_t kDateWidth = 8;
constexpr uint8_t kMemoWidth = 10;
constexpr uint8_t kLogicalWidth = 1;

// Version bytes of the dBASE family that keep this layout: FoxBASE, dBASE III/IV with and
// without memo, FoxPro, Visual FoxPro.
constexpr uint8_t kKnownVersions[] = {0x02, 0x03, 0x30, 0x31, 0x43, 0x63,
                                      0x83, 0x8B, 0xCB, 0xF5, 0xFB};

uint16_t Get16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

std::string FieldReason(std::size_t index, std::string_view what) {
  return "Feldbeschreibung "_cp + std::to_string(index + 1) + " " + std::string(what);
}

// Empty when the descriptor's type, width and decimals make sense.
std::string CheckField(std::size_t index, const DbfField& f) {
  switch (f.type) {
    case 'C':
      if (f.width == 0) return FieldReason(index, "hat die Breite 0"_cp);
      return {};
    case 'N':
    case 'F':
      if (f.width == 0 || f.width > kMaxNumericWidth) {
        return FieldReason(index, "hat eine ungültige Breite"_cp);
      }
      // A number with decimals needs room for the point and at least one digit before it: 2
      // decimals need width 4, since 2 + 1 >= 3 rejects width 3.
      if (f.decimals > 0 && f.decimals + 1 >= f.width) {
        return FieldReason(index, "hat zu viele Nachkommastellen"_cp);
      }
      return {};
    case 'L':
      return f.width == kLogicalWidth ? std::string()
                                      : FieldReason(index, "hat eine ungültige Breite"_cp);
    case 'D':
      return f.width == kDateWidth ? std::string()
                                   : FieldReason(index, "hat eine ungültige Breite"_cp);
    case 'M':
      return f.width == kMemoWidth ? std::string()
                                   : FieldReason(index, "hat eine ungültige Breite"_cp);
    default:
      return FieldReason(index, "hat einen unbekannten Feldtyp"_cp);
  }
}

}  // namespace

DbfDate Today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return DbfDate{local.tm_year + kDbfYearBase, local.tm_mon + 1, local.tm_mday};
}

DbfHeader MakeHeader(const std::vector<DbfField>& fields, uint8_t codePage) {
  DbfHeader h;
  h.lastUpdate = Today();
  h.codePage = codePage;
  h.fields = fields;
  // Prefix, one descriptor per field and the terminator: two fields give 32 + 64 + 1 = 97.
  h.headerLength = static_cast<uint16_t>(kDbfPrefixSize + kDbfDescriptorSize * fields.size() + 1);
  // Starts at 1 for the deletion mark in front of the fields' texts.
  std::size_t length = 1;
  for (const DbfField& f : fields) length += f.width;
  h.recordLength = static_cast<uint16_t>(length);
  return h;
}

std::vector<uint8_t> EncodeHeaderPrefix(const DbfHeader& header) {
  std::vector<uint8_t> out(kEncodedPrefix, 0);
  out[kVersionAt] = header.version;
  // One byte holds the years since 1900, so 2024 is stored as 124.
  out[kDateAt] = static_cast<uint8_t>(header.lastUpdate.year - kDbfYearBase);
  out[kDateAt + 1] = static_cast<uint8_t>(header.lastUpdate.month);
  out[kDateAt + 2] = static_cast<uint8_t>(header.lastUpdate.day);
  Put32(&out[kCountAt], header.recordCount);
  Put16(&out[kHeaderLengthAt], header.headerLength);
  Put16(&out[kRecordLengthAt], header.recordLength);
  return out;
}

std::vector<uint8_t> EncodeHeader(const DbfHeader& header) {
  // Zero-filled, so reserved bytes and the padding of names need no writing. headerLength must
  // leave room for every descriptor and the terminator, as MakeHeader computes it.
  std::vector<uint8_t> out(header.headerLength, 0);
  std::vector<uint8_t> prefix = EncodeHeaderPrefix(header);
  std::copy(prefix.begin(), prefix.end(), out.begin());
  out[kCodePageAt] = header.codePage;
  std::size_t at = kDbfPrefixSize;
  for (const DbfField& f : header.fields) {
    uint8_t* d = &out[at];
    // At most 10 characters are taken, so the 11-byte name ends in a NUL.
    for (std::size_t i = 0; i < f.name.size() && i < kDbfMaxFieldName - 1; ++i) {
      d[kNameAt + i] = static_cast<uint8_t>(f.name[i]);
    }
    d[kTypeAt] = static_cast<uint8_t>(f.type);
    d[kWidthAt] = f.width;
    d[kDecimalsAt] = f.decimals;
    at += kDbfDescriptorSize;
  }
  out[at] = kDbfTerminator;
  return out;
}

// Members are set as the bytes are checked, so after a failure the header is only partly filled.
std::string DecodePrefix(const uint8_t* prefix, DbfHeader* header) {
  header->version = prefix[kVersionAt];
  bool known = false;
  for (uint8_t v : kKnownVersions) known = known || v == header->version;
  if (!known) return "unbekannte Versionskennung"_cp;
  header->lastUpdate.year = kDbfYearBase + prefix[kDateAt];
  header->lastUpdate.month = prefix[kDateAt + 1];
  header->lastUpdate.day = prefix[kDateAt + 2];
  header->recordCount = Get32(&prefix[kCountAt]);
  header->headerLength = Get16(&prefix[kHeaderLengthAt]);
  header->recordLength = Get16(&prefix[kRecordLengthAt]);
  header->codePage = prefix[kCodePageAt];
  // The least is 32 + 32 + 1 = 65 bytes, as a table needs at least one field.
  if (header->headerLength < kDbfPrefixSize + kDbfDescriptorSize + 1) {
    return "Kopflänge zu klein"_cp;
  }
  if (header->recordLength < 2) return "Datensatzlänge zu klein"_cp;
  // Keeps count + 1 within int32_t, which DbfTable uses for the place after the last record.
  if (header->recordCount > static_cast<uint32_t>(INT32_MAX - 1)) {
    return "Datensatzanzahl ungültig"_cp;
  }
  return {};
}

std::string DecodeFields(const uint8_t* data, DbfHeader* header) {
  header->fields.clear();
  std::size_t at = kDbfPrefixSize;
  while (true) {
    // Tested before the byte is read, so that a missing terminator does not lead past the header's
    // bytes.
    if (at >= header->headerLength) {
      return "Kopflänge passt nicht zur Feldliste (Abschlusszeichen fehlt)"_cp;
    }
    // Whatever lies between the terminator and headerLength is padding and is not looked at.
    if (data[at] == kDbfTerminator) break;
    if (at + kDbfDescriptorSize > header->headerLength) {
      return "Kopflänge passt nicht zur Feldliste"_cp;
    }
    const uint8_t* d = data + at;
    DbfField f;
    // A name may fill all 11 bytes without a NUL.
    for (std::size_t i = 0; i < kDbfMaxFieldName && d[kNameAt + i] != 0; ++i) {
      f.name += static_cast<char>(d[kNameAt + i]);
    }
    f.type = static_cast<char>(d[kTypeAt]);
    f.width = d[kWidthAt];
    f.decimals = d[kDecimalsAt];
    if (f.type == 'C') f.decimals = 0;
    if (std::string reason = CheckField(header->fields.size(), f); !reason.empty()) return reason;
    header->fields.push_back(std::move(f));
    at += kDbfDescriptorSize;
  }
  if (header->fields.empty()) return "Feldliste ist leer"_cp;
  std::size_t length = 1;
  for (const DbfField& f : header->fields) length += f.width;
  // A C field of width 10 and an N field of width 5 need a record length of 16, the deletion mark
  // included.
  if (length != header->recordLength) {
    return "Datensatzlänge passt nicht zur Feldliste"_cp;
  }
  return {};
}

std::string CheckRecordsPresent(const DbfHeader& header, uint64_t fileSize) {
  // Computed in 64 bits, as count times length can exceed 32. A 65-byte header and 3 records of 11
  // bytes need 98 bytes; the end-of-file mark is not required.
  uint64_t needed =
      header.headerLength + static_cast<uint64_t>(header.recordCount) * header.recordLength;
  if (needed > fileSize) return "Datensatzanzahl größer als die Datei"_cp;
  return {};
}

}  // namespace kavelo
