/*
 * Converts code page 437 texts byte by byte: upper-casing, folding, trimming, and changing between
 * numbers and text. The Into forms write to a buffer of the caller, and the string forms wrap
 * them. The country code is read anew at each call and decides whether umlauts and ß are spelled
 * out as two letters. Number parsing tries a strict short form first and falls back to a tolerant
 * one.
 */
#include "engine/text_routines.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include "engine/engine_settings.h"

namespace kavelo {

namespace {

// Code page 437 bytes of the letters the routines change.
constexpr unsigned char kLowerAUmlaut = 0x84, kUpperAUmlaut = 0x8E;
constexpr unsigned char kLowerOUmlaut = 0x94, kUpperOUmlaut = 0x99;
constexpr unsigned char kLowerUUmlaut = 0x81, kUpperUUmlaut = 0x9A;
constexpr unsigned char kLowerNTilde = 0xA4, kUpperNTilde = 0xA5;
constexpr unsigned char kLowerEAcute = 0x82, kUpperEAcute = 0x90;
constexpr unsigned char kLowerARing = 0x86, kUpperARing = 0x8F;
constexpr unsigned char kLowerCCedilla = 0x87, kUpperCCedilla = 0x80;
constexpr unsigned char kLowerAe = 0x91, kUpperAe = 0x92;
// Code page 437 has no capital for this letter, so it stands outside the pairs and is treated by
// the callers of UpperOf.
constexpr unsigned char kSharpS = 0xE1;

bool German() {
  return Settings().countryCode == kCountryGermany;
}

template <typename Int>
Int ParseClamped(std::string_view text) {
  constexpr int64_t kMax = std::numeric_limits<Int>::max();
  constexpr int64_t kMin = std::numeric_limits<Int>::min();
  // The quick form covers up to nine digits and still needs the clamp for 16 bits: "70000" gives
  // 32767.
  if (int32_t plain = 0; ParsePlainInteger(text, plain)) {
    return static_cast<Int>(std::clamp<int64_t>(plain, kMin, kMax));
  }
  std::string s(text);
  std::size_t start = s.find_first_not_of(' ');
  s = start == std::string::npos ? std::string() : s.substr(start);
  // The plus goes before the sign is looked at, so "+-5" is read as -5.
  if (!s.empty() && s[0] == '+') s.erase(0, 1);
  s.erase(std::remove(s.begin(), s.end(), '.'), s.end());
  if (std::size_t dollar = s.find('$'); dollar != std::string::npos) s.erase(dollar, 1);
  // The cut comes after the leading blanks are gone, so " 12 34" gives 12 and not 0.
  if (std::size_t blank = s.find(' '); blank != std::string::npos) s.resize(blank);

  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && s[i] == '-') {
    negative = true;
    ++i;
  }
  int64_t value = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    // Capping at one past the maximum keeps long digit runs from overflowing, yet leaves the
    // minimum reachable: for 16 bits "-40.000" stops at 32768 and becomes -32768.
    value = std::min<int64_t>(value * 10 + (s[i] - '0'), kMax + 1);
  }
  if (negative) value = -value;
  return static_cast<Int>(std::clamp(value, kMin, kMax));
}

}  // namespace

namespace {

// Upper of one character other than the German sharp s.
unsigned char UpperOf(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
  switch (c) {
    case kLowerAUmlaut:
      return kUpperAUmlaut;
    case kLowerOUmlaut:
      return kUpperOUmlaut;
    case kLowerUUmlaut:
      return kUpperUUmlaut;
    case kLowerNTilde:
      return kUpperNTilde;
    case kLowerEAcute:
      return kUpperEAcute;
    case kLowerARing:
      return kUpperARing;
    case kLowerCCedilla:
      return kUpperCCedilla;
    case kLowerAe:
      return kUpperAe;
    default:
      return c;
  }
}

}  // namespace

// The output may be longer than the text, so capacity is checked before every byte; an ß with room
// for one byte leaves a single S.
std::size_t UpperInto(std::string_view text, char* out, std::size_t capacity) {
  bool german = German();
  std::size_t n = 0;
  for (char ch : text) {
    if (n >= capacity) break;
    auto c = static_cast<unsigned char>(ch);
    if (c == kSharpS && german) {
      out[n++] = 'S';
      if (n < capacity) out[n++] = 'S';
      continue;
    }
    out[n++] = static_cast<char>(UpperOf(c));
  }
  return n;
}

std::string Upper(std::string_view text) {
  char out[kMaxText];
  return std::string(out, UpperInto(text, out, kMaxText));
}

// Each character yields at least one byte, so out is filled completely, and what the longer
// spellings push past the end is dropped: "Müller" becomes "muelle" under the German code. The
// buffer must not overlap text, because writing can run ahead of reading.
void FoldInto(std::string_view text, char* out) {
  bool german = German();
  std::size_t length = text.size();
  std::size_t n = 0;
  auto put = [&](char c) {
    if (n < length) out[n++] = c;
  };
  for (char ch : text) {
    if (n >= length) break;
    auto c = static_cast<unsigned char>(ch);
    // Lower-casing first means the switch below needs only the small umlauts: Ä becomes ä and then
    // ae.
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
    if (c == kUpperAUmlaut) c = kLowerAUmlaut;
    if (c == kUpperOUmlaut) c = kLowerOUmlaut;
    if (c == kUpperUUmlaut) c = kLowerUUmlaut;
    if (german) {
      // The continue statements belong to the character loop, so a replaced letter skips the final
      // put.
      switch (c) {
        case kLowerAUmlaut:
          put('a');
          put('e');
          continue;
        case kLowerOUmlaut:
          put('o');
          put('e');
          continue;
        case kLowerUUmlaut:
          put('u');
          put('e');
          continue;
        case kSharpS:
          put('s');
          put('s');
          continue;
        default:
          break;
      }
    }
    put(static_cast<char>(c));
  }
}

namespace {

// Upper(Fold(c)) of every byte, for one country code: one or two characters.
struct FoldUpperTable {
  uint8_t length[256];
  char first[256];
  char second[256];
};

// Lower-case as Fold does: A-Z and the three umlauts.
unsigned char LowerOf(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c - 'A' + 'a');
  if (c == kUpperAUmlaut) return kLowerAUmlaut;
  if (c == kUpperOUmlaut) return kLowerOUmlaut;
  if (c == kUpperUUmlaut) return kLowerUUmlaut;
  return c;
}

// Each entry lower-cases first and then upper-cases, so ä and Ä share one result: AE under the
// German code, Ä otherwise. Entries of length 1 leave second at zero, and it is not read for them.
FoldUpperTable MakeFoldUpper(bool german) {
  FoldUpperTable table{};
  for (int c = 0; c < 256; ++c) {
    unsigned char l = LowerOf(static_cast<unsigned char>(c));
    const char* pair = nullptr;
    if (german) {
      if (l == kLowerAUmlaut) pair = "AE";
      if (l == kLowerOUmlaut) pair = "OE";
      if (l == kLowerUUmlaut) pair = "UE";
      if (l == kSharpS) pair = "SS";
    }
    if (pair != nullptr) {
      table.length[c] = 2;
      table.first[c] = pair[0];
      table.second[c] = pair[1];
    } else {
      table.length[c] = 1;
      table.first[c] = static_cast<char>(UpperOf(l));
    }
  }
  return table;
}

}  // namespace

void FoldUpperInto(std::string_view text, char* out) {
  // Both tables are built once and kept, so a change of the country code only switches between
  // them.
  static const FoldUpperTable german = MakeFoldUpper(true);
  static const FoldUpperTable plain = MakeFoldUpper(false);
  const FoldUpperTable& table = German() ? german : plain;
  std::size_t length = text.size();
  // Eight characters of plain ASCII at a time, which most texts are: their folding is the
  // upper case of a-z. Each byte stays below 80h, so no sum carries into the next byte.
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  constexpr uint64_t kHigh = 0x8080808080808080ULL;
  std::size_t i = 0;
  for (; i + sizeof(uint64_t) <= length; i += sizeof(uint64_t)) {
    uint64_t x;
    std::memcpy(&x, text.data() + i, sizeof x);
    // One byte of 80h or more leaves the whole group, and all text after it, to the table loops.
    if ((x & kHigh) != 0) break;
    // For "a", 61h + 1Fh = 80h sets the high bit, while 61h + 05h = 66h does not; 80h shifted by
    // two is the 20h that turns 61h into 41h. For "{", 7Bh + 05h = 80h, so it is left alone.
    const uint64_t fromA = x + (0x80 - 'a') * kOnes;      // high bit where the byte >= 'a'
    const uint64_t pastZ = x + (0x80 - 'z' - 1) * kOnes;  // high bit where the byte > 'z'
    x -= (fromA & ~pastZ & kHigh) >> 2;                   // 20h off each of a-z
    std::memcpy(out + i, &x, sizeof x);
  }
  // Up to the first character that folds into two, each one gives one: a plain table lookup.
  for (; i < length; ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (table.length[c] != 1) break;
    out[i] = table.first[c];
  }
  // Up to here input and output positions agree; from now on n may run ahead. German "Straße"
  // arrives with both at 4, SS fills the last two places, and the e is dropped.
  std::size_t n = i;
  for (; i < length && n < length; ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    out[n++] = table.first[c];
    if (table.length[c] > 1 && n < length) out[n++] = table.second[c];
  }
}

std::string Fold(std::string_view text) {
  std::string out(text.size(), '\0');
  FoldInto(text, out.data());
  return out;
}

std::string RTrim(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string LTrim(std::string_view text) {
  std::size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string() : std::string(text.substr(start));
}

std::string Replicate(char c, int count) {
  if (count <= 0) return std::string();
  // The count is known to be positive here, so the conversion to an unsigned type cannot wrap.
  return std::string(std::min<std::size_t>(static_cast<std::size_t>(count), kMaxText), c);
}

int CountChar(std::string_view text, char c) {
  return static_cast<int>(std::count(text.begin(), text.end(), c));
}

int FindChar(std::string_view text, char c) {
  std::size_t at = text.find(c);
  // Positions count from 1, which leaves 0 free for "not found".
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

std::size_t NumToStrInto(int32_t value, int width, char* out) {
  // The short case of the key functions (a record number right-aligned in a few places)
  // without library calls: blanks, then the digits written from the right.
  constexpr int kShortWidth = 12;
  if (value >= 0 && width > 0 && width <= kShortWidth) {
    char* at = out + width;
    auto v = static_cast<uint32_t>(value);
    // The digit is written before the test for zero, so the value 0 still gives "0".
    while (at != out) {
      *--at = static_cast<char>('0' + v % 10);
      v /= 10;
      if (v == 0) break;
    }
    // Digits left over mean the number is wider than asked: 12345 in width 3 has written "345",
    // and the general way below overwrites it from the start.
    if (v == 0) {
      while (at != out) *--at = ' ';
      return static_cast<std::size_t>(width);
    }
  }
  // Twelve bytes hold the longest case, "-2147483648" with 11, so the conversion cannot fail.
  char digits[12];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  (void)error;
  auto count = static_cast<std::size_t>(end - digits);
  std::size_t pad = width > static_cast<int>(count) ? static_cast<std::size_t>(width) - count : 0;
  // Past kMaxText the text is cut, as every text is.
  pad = std::min(pad, kMaxText);
  // The padding has priority: value 42 in width 256 gets 254 blanks and only its first digit.
  count = std::min(count, kMaxText - pad);
  std::memset(out, ' ', pad);
  std::memcpy(out + pad, digits, count);
  return pad + count;
}

std::string NumToStr(int32_t value, int width) {
  char out[kMaxText];
  return std::string(out, NumToStrInto(value, width, out));
}

// On false, value is left untouched. An inner blank, as in "1 2", stops the scan before the end
// and is refused.
bool ParsePlainInteger(std::string_view text, int32_t& value) {
  std::size_t i = 0, n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::size_t digits = 0;
  int32_t v = 0;
  for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
    // Nine digits reach at most 999999999, so neither the sum nor its negation can overflow.
    // Leading zeros count as digits too.
    if (digits == 9) return false;
    v = v * 10 + (text[i] - '0');
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n || digits == 0) return false;
  value = negative ? -v : v;
  return true;
}

int16_t TextToInt16(std::string_view text) {
  return ParseClamped<int16_t>(text);
}

int32_t TextToInt32(std::string_view text) {
  return ParseClamped<int32_t>(text);
}

}  // namespace kavelo
