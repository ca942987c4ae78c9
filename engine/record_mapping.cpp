/*
 * Lays out the fields of a table in a packed record buffer and converts records between that
 * buffer and their text form in the file. The constructor computes one slot per field with its
 * offset on both sides; ToBuffer and ToRecord then walk these slots, so both directions share one
 * layout. ToBuffer takes the text slots first and the others after them, which is possible because
 * each slot carries its own offsets. Blank runs an empty file record through ToBuffer. Input that
 * cannot be read as a number or date becomes 0 or blanks instead of an error.
 */
#include "engine/record_mapping.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/engine_settings.h"
#include "engine/text_routines.h"
#include "platform/short_copy.h"

namespace kavelo {

namespace {

constexpr std::size_t kIntegerSize = 4;
constexpr std::size_t kRealSize = 6;
constexpr std::size_t kLogicalSize = 1;
constexpr std::size_t kDateTextSize = 10;

// 6-byte real: byte 0 the exponent biased by 129 (0: the value 0), bytes 1..5 the mantissa
// below the implied leading 1, least significant first, bit 7 of byte 5 the sign.
constexpr int kRealBias = 129;
constexpr int kRealMantissaBits = 39;

// Stored byte by byte, since packed members may lie at odd offsets and the layout must not depend
// on the machine: 258 becomes 02 01 00 00.
void PutInt32(uint8_t* p, int32_t v) {
  auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}
int32_t GetInt32(const uint8_t* p) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(p[i]) << (8 * i);
  return static_cast<int32_t>(u);
}

void PutReal(uint8_t* p, double v) {
  std::memset(p, 0, kRealSize);
  // Zero, infinities and NaN leave all six bytes 0, as do values too small for the exponent below;
  // GetReal reads them as 0.
  if (v == 0 || !std::isfinite(v)) return;
  int exp = 0;
  double m = std::frexp(std::fabs(v), &exp);  // m in [0.5, 1): value = m * 2^exp
  // frexp yields a fraction from 0.5 while the format counts from 1, hence the - 1. For -2.5 it
  // gives 0.625 and 2: biased is 130, the mantissa 0.25 * 2^39 = 2^37, and the bytes are 82 00 00
  // 00 00 A0.
  int biased = exp + kRealBias - 1;
  if (biased <= 0) return;
  if (biased > 255) biased = 255;
  auto mantissa = static_cast<uint64_t>(std::ldexp(m * 2 - 1, kRealMantissaBits) + 0.5);
  // Rounding can carry a value just below a power of two up to it; the mantissa then no longer
  // fits in 39 bits, so it restarts at 0 under the next exponent.
  if (mantissa >> kRealMantissaBits) {
    mantissa = 0;
    if (biased < 255) ++biased;
  }
  p[0] = static_cast<uint8_t>(biased);
  for (int i = 0; i < 5; ++i) p[1 + i] = static_cast<uint8_t>(mantissa >> (8 * i));
  if (v < 0) p[5] |= 0x80;
}
double GetReal(const uint8_t* p) {
  if (p[0] == 0) return 0;
  uint64_t mantissa = 0;
  for (int i = 0; i < 5; ++i) mantissa |= static_cast<uint64_t>(p[1 + i]) << (8 * i);
  bool negative = (mantissa >> kRealMantissaBits) & 1;
  mantissa &= (uint64_t{1} << kRealMantissaBits) - 1;
  // The implied leading 1 comes back here: 82 00 00 00 00 A0 gives 1.25, times 2^(130 - 129) is
  // 2.5, and the sign bit makes it -2.5.
  double m = 1 + std::ldexp(static_cast<double>(mantissa), -kRealMantissaBits);
  double v = std::ldexp(m, p[0] - kRealBias);
  return negative ? -v : v;
}

std::string FieldText(const uint8_t* record, const RecordMapping::Slot& s) {
  return std::string(reinterpret_cast<const char*>(record + s.recordOffset), s.width);
}

void PutFieldText(uint8_t* record, const RecordMapping::Slot& s, const std::string& text) {
  // Blanks go in first so that a shorter text leaves no old bytes behind it; a longer one is cut
  // at the field width.
  std::memset(record + s.recordOffset, ' ', s.width);
  std::memcpy(record + s.recordOffset, text.data(), std::min<std::size_t>(text.size(), s.width));
}

// A numeric field's text right-aligned in width, or asterisks when it does not fit.
std::string RightAligned(const std::string& text, uint8_t width) {
  if (text.size() > width) return std::string(width, '*');
  return std::string(width - text.size(), ' ') + text;
}

double ParseReal(const std::string& text) {
  std::string t = LTrim(RTrim(text));
  if (t.empty()) return 0;
  char* end = nullptr;
  // strtod stops at the first character that does not belong to a number, so "12abc" gives 12 and
  // text without a leading number gives 0.
  double v = std::strtod(t.c_str(), &end);
  return std::isfinite(v) ? v : 0;
}

// A numeric field's value without decimals: its fraction dropped, clamped to 32 bits.
int32_t ParseInteger(const std::string& text) {
  // "-3.7" becomes -3. The clamp has to precede the cast, which is undefined for a double outside
  // the 32-bit range.
  double v = std::trunc(ParseReal(text));
  return static_cast<int32_t>(std::clamp(v, double{INT32_MIN}, double{INT32_MAX}));
}

// Blank date field.
constexpr std::size_t kDateFieldWidth = 8;

// Date text of the date format from YYYYMMDD, blanks when the field holds no date.
std::string DateText(const std::string& field) {
  int y = 0, m = 0, d = 0;
  // The widths split the digits, so "20240229" gives 2024, 2 and 29; a blank field converts
  // nothing and fails the test for 3.
  if (std::sscanf(field.c_str(), "%4d%2d%2d", &y, &m, &d) != 3) {
    return std::string(Settings().century ? kDateTextSize : kDateTextSize - 2, ' ');
  }
  return FormatDate(y, m, d);
}

std::string DateField(const std::string& text) {
  int y = 0, m = 0, d = 0;
  // Text that is no date is stored as a blank field, which DateText turns back into blanks.
  if (!ParseDate(text, &y, &m, &d)) return std::string(kDateFieldWidth, ' ');
  char out[16];
  std::snprintf(out, sizeof out, "%04d%02d%02d", y, m, d);
  return out;
}

}  // namespace

RecordMapping::RecordMapping(const std::vector<DbfField>& fields) {
  for (const DbfField& f : fields) {
    // Both offsets start at 1, behind the deletion byte. Fields C 10, N 5 without decimals and D 8
    // get record offsets 1, 11 and 16 and buffer offsets 1, 12 and 16; the totals end at 24 and 27
    // bytes.
    Slot s{Kind::kText, recordLength_, bufferSize_, f.width, f.decimals};
    std::size_t size = 0;
    switch (f.type) {
      case 'C':
        size = std::size_t{f.width} + 1;
        break;
      case 'N':
      case 'F':
        s.kind = f.decimals == 0 ? Kind::kInteger : Kind::kReal;
        size = f.decimals == 0 ? kIntegerSize : kRealSize;
        break;
      case 'L':
        s.kind = Kind::kLogical;
        size = kLogicalSize;
        break;
      case 'D':
        s.kind = Kind::kDate;
        size = kDateTextSize + 1;
        break;
      default:
        // Any type code not listed above is handled as a memo block number too.
        s.kind = Kind::kMemo;
        size = kIntegerSize;
        break;
    }
    slots_.push_back(s);
    if (s.kind == Kind::kText) {
      texts_.push_back(TextSlot{s.recordOffset, s.bufferOffset, s.width});
    } else {
      others_.push_back(s);
    }
    bufferSize_ += size;
    recordLength_ += f.width;
  }
}

void RecordMapping::ToBuffer(const uint8_t* record, uint8_t* buffer) const {
  buffer[0] = record[0] == kDbfDeletedMark ? 1 : 0;
  for (const TextSlot& t : texts_) {
    uint8_t* b = buffer + t.bufferOffset;
    b[0] = t.width;
    CopyShort(b + 1, record + t.recordOffset, t.width);
  }
  for (const Slot& s : others_) {
    uint8_t* b = buffer + s.bufferOffset;
    switch (s.kind) {
      case Kind::kText:  // mapped above
        break;
      case Kind::kInteger:
      case Kind::kMemo: {
        int32_t value = 0;
        std::string_view text(reinterpret_cast<const char*>(record + s.recordOffset), s.width);
        // Text that ParsePlainInteger turns down goes the slower way, which also copes with
        // blanks, fractions and values beyond 32 bits.
        if (!ParsePlainInteger(text, value)) value = ParseInteger(FieldText(record, s));
        PutInt32(b, value);
        break;
      }
      case Kind::kReal:
        PutReal(b, ParseReal(FieldText(record, s)));
        break;
      case Kind::kLogical: {
        uint8_t c = record[s.recordOffset];
        b[0] = (c == 'T' || c == 't' || c == 'Y' || c == 'y') ? 1 : 0;
        break;
      }
      case Kind::kDate: {
        std::string text = DateText(FieldText(record, s));
        // The slot has room for the length byte and kDateTextSize characters; the formatted date
        // must not be longer.
        b[0] = static_cast<uint8_t>(text.size());
        std::memcpy(b + 1, text.data(), text.size());
        break;
      }
    }
  }
}

void RecordMapping::ToRecord(const uint8_t* buffer, uint8_t* record) const {
  record[0] = buffer[0] != 0 ? kDbfDeletedMark : kDbfLiveMark;
  for (const Slot& s : slots_) {
    const uint8_t* b = buffer + s.bufferOffset;
    switch (s.kind) {
      case Kind::kText: {
        // A length byte above the field width is cut, so the copy stays inside the field.
        std::size_t length = std::min<std::size_t>(b[0], s.width);
        std::memset(record + s.recordOffset, ' ', s.width);
        std::memcpy(record + s.recordOffset, b + 1, length);
        break;
      }
      case Kind::kInteger:
      case Kind::kMemo:
        PutFieldText(record, s, RightAligned(std::to_string(GetInt32(b)), s.width));
        break;
      case Kind::kReal: {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", s.decimals, GetReal(b));
        PutFieldText(record, s, RightAligned(text, s.width));
        break;
      }
      case Kind::kLogical:
        // A field read as Y or y is therefore written back as T.
        record[s.recordOffset] = b[0] != 0 ? 'T' : 'F';
        break;
      case Kind::kDate: {
        std::size_t length = std::min<std::size_t>(b[0], kDateTextSize);
        PutFieldText(record, s,
                     DateField(std::string(reinterpret_cast<const char*>(b + 1), length)));
        break;
      }
    }
  }
}

void RecordMapping::Blank(uint8_t* buffer) const {
  std::vector<uint8_t> record(recordLength_, ' ');
  for (const Slot& s : slots_) {
    if (s.kind == Kind::kLogical) record[s.recordOffset] = 'F';
  }
  ToBuffer(record.data(), buffer);
}

}  // namespace kavelo
