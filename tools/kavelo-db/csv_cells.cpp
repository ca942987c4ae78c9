#include "tools/kavelo-db/csv_cells.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/cp437.h"
#include "platform/short_copy.h"
#include "tools/kavelo-db/csv_format.h"
#include "tools/kavelo-db/csv_formula_guard.h"

namespace kavelo {

namespace {

// The UTF-8 bytes of every code page 437 byte: the count in the last place.
constexpr std::array<std::array<char, 4>, 256> kUtf8 = [] {
  std::array<std::array<char, 4>, 256> table{};
  for (std::size_t b = 0; b < 256; ++b) {
    const char32_t cp = kCp437Unicode[b];
    std::array<char, 4>& u = table[b];
    if (cp < 0x80) {
      u = {static_cast<char>(cp), 0, 0, 1};
    } else if (cp < 0x800) {
      u = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F)), 0, 2};
    } else {
      u = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
           static_cast<char>(0x80 | (cp & 0x3F)), 3};
    }
  }
  return table;
}();

// The widest field of a table (its width is one byte).
constexpr std::size_t kMaxFieldWidth = 255;

constexpr uint64_t kEveryByte = 0x0101010101010101;
constexpr uint64_t kHighBits = 0x8080808080808080;
constexpr uint64_t kBlanks = 0x20 * kEveryByte;

uint64_t Word(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// Whether a byte of w is 0 / below 0x20 / above 0x7E (the word tricks of the bit twiddlers:
// exact for "any byte").
uint64_t AnyZero(uint64_t w) {
  return (w - kEveryByte) & ~w & kHighBits;
}
uint64_t AnyControl(uint64_t w) {
  return (w - kBlanks) & ~w & kHighBits;
}
uint64_t AnyAbove7E(uint64_t w) {
  return ((w + kEveryByte) | w) & kHighBits;
}

// Writes the UTF-8 form of the code page 437 text at to (3 bytes a byte and 2 more of room);
// returns its end.
char* Utf8Of(char* to, std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    // Eight printable ASCII bytes at once, the common run.
    if (i + sizeof(uint64_t) <= text.size()) {
      const uint64_t w = Word(text.data() + i);
      if ((AnyControl(w) | AnyAbove7E(w)) == 0) {
        std::memcpy(to, &w, sizeof w);
        to += sizeof w;
        i += sizeof w;
        continue;
      }
    }
    const std::array<char, 4>& u = kUtf8[static_cast<unsigned char>(text[i++])];
    std::memcpy(to, u.data(), 3);
    to += u[3];
  }
  return to;
}

// How many bytes at the end / at the start of a word's memory are 0 in w.
std::size_t ZeroBytesAtEnd(uint64_t w) {
  const int bits =
      std::endian::native == std::endian::little ? std::countl_zero(w) : std::countr_zero(w);
  return static_cast<std::size_t>(bits) / 8;
}
std::size_t ZeroBytesAtStart(uint64_t w) {
  const int bits =
      std::endian::native == std::endian::little ? std::countr_zero(w) : std::countl_zero(w);
  return static_cast<std::size_t>(bits) / 8;
}

// The text without its leading and trailing blanks, eight bytes at a time where it has them.
std::string_view WithoutBlanks(std::string_view text) {
  constexpr std::size_t kWord = sizeof(uint64_t);
  std::size_t to = text.size();
  while (to >= kWord) {
    const uint64_t other = Word(text.data() + to - kWord) ^ kBlanks;
    if (other != 0) {
      to -= ZeroBytesAtEnd(other);
      break;
    }
    to -= kWord;
  }
  while (to > 0 && to < kWord && text[to - 1] == ' ') --to;
  std::size_t from = 0;
  const uint64_t first = to >= kWord ? Word(text.data()) ^ kBlanks : 0;
  if (first != 0) {
    from = ZeroBytesAtStart(first);
  } else {
    while (from < to && text[from] == ' ') ++from;
  }
  return text.substr(from, to - from);
}

}  // namespace

CsvCells::CsvCells(char separator)
    : separator_(separator), separators_(static_cast<unsigned char>(separator) * kEveryByte) {
  for (int b = 0x20; b < 0x7F; ++b) kind_[static_cast<std::size_t>(b)] = kPlain;
  kind_['"'] = kQuoting;
  for (unsigned char c : {'\'', '=', '+', '-', '@'}) mayStartFormula_[c] = true;
  if (static_cast<unsigned char>(separator) >= 0x20) {
    kind_[static_cast<unsigned char>(separator)] = kQuoting;
  }
}

char* CsvCells::Marked(char* out, std::string_view text) const {
  const bool quoted = CsvFieldNeedsQuotes(text, separator_);
  if (quoted) *out++ = '"';
  if (NeedsFormulaGuard(text)) *out++ = '\'';
  for (char c : text) {
    *out++ = c;
    if (c == '"' && quoted) *out++ = '"';
  }
  if (quoted) *out++ = '"';
  return out;
}

char* CsvCells::Text(char* out, std::string_view text) const {
  if (CsvFieldNeedsQuotes(text, separator_) || NeedsFormulaGuard(text)) return Marked(out, text);
  CopyShort(out, text.data(), text.size());
  return out + text.size();
}

char* CsvCells::Field(char* out, std::string_view cp437) const {
  const std::string_view text = WithoutBlanks(cp437);
  // What the field holds: bytes to convert (below 0x20, above 0x7E), bytes that make it quoted
  // (the quote, the separator).
  bool convert = false;
  bool quoting = false;
  std::size_t i = 0;
  for (; i + sizeof(uint64_t) <= text.size(); i += sizeof(uint64_t)) {
    const uint64_t w = Word(text.data() + i);
    convert |= (AnyControl(w) | AnyAbove7E(w)) != 0;
    quoting |= (AnyZero(w ^ ('"' * kEveryByte)) | AnyZero(w ^ separators_)) != 0;
  }
  if (i < text.size() && text.size() >= sizeof(uint64_t)) {
    // The rest as the last eight bytes, which overlap the words looked at.
    const uint64_t w = Word(text.data() + text.size() - sizeof(uint64_t));
    convert |= (AnyControl(w) | AnyAbove7E(w)) != 0;
    quoting |= (AnyZero(w ^ ('"' * kEveryByte)) | AnyZero(w ^ separators_)) != 0;
  } else {
    for (; i < text.size(); ++i) {
      const uint8_t kind = kind_[static_cast<unsigned char>(text[i])];
      convert |= kind == kConvert;
      quoting |= kind == kQuoting;
    }
  }
  // Converted, a byte below 0x20 is a glyph: it neither quotes the cell nor starts a formula,
  // and every other byte is the same ASCII byte or one beyond ASCII.
  bool guarded = false;
  if (!text.empty() && mayStartFormula_[static_cast<unsigned char>(text[0])]) {
    std::size_t lead = 0;
    while (lead < text.size() && text[lead] == '\'') ++lead;
    guarded = lead < text.size() && static_cast<unsigned char>(text[lead]) >= 0x20 &&
              NeedsFormulaGuard(text);
  }
  if (!convert) {
    if (quoting || guarded) return Marked(out, text);
    CopyShort(out, text.data(), text.size());
    return out + text.size();
  }
  if (!quoting && !guarded) return Utf8Of(out, text);
  char utf8[3 * kMaxFieldWidth];
  const char* end = Utf8Of(utf8, text.substr(0, kMaxFieldWidth));
  return Marked(out, std::string_view(utf8, static_cast<std::size_t>(end - utf8)));
}

}  // namespace kavelo
