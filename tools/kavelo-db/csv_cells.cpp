#include "tools/kavelo-db/csv_cells.h"

#include <cstdint>
#include <cstring>

#include "platform/cp437.h"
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

std::string_view WithoutBlanks(std::string_view text) {
  std::size_t from = 0;
  std::size_t to = text.size();
  while (from < to && text[from] == ' ') ++from;
  while (to > from && text[to - 1] == ' ') --to;
  return text.substr(from, to - from);
}

}  // namespace

CsvCells::CsvCells(char separator) : separator_(separator) {
  for (int b = 0x20; b < 0x7F; ++b) plain_[static_cast<std::size_t>(b)] = true;
  plain_['"'] = false;
  plain_[static_cast<unsigned char>(separator)] = false;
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
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

char* CsvCells::Field(char* out, std::string_view cp437) const {
  const std::string_view text = WithoutBlanks(cp437);
  bool plain = true;
  for (char c : text) plain &= plain_[static_cast<unsigned char>(c)];
  if (plain && !NeedsFormulaGuard(text)) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
  }
  if (plain) return Marked(out, text);
  char utf8[3 * kMaxFieldWidth + 1];
  char* end = utf8;
  for (char c : text.substr(0, kMaxFieldWidth)) {
    const std::array<char, 4>& u = kUtf8[static_cast<unsigned char>(c)];
    std::memcpy(end, u.data(), 3);
    end += u[3];
  }
  return Marked(out, std::string_view(utf8, static_cast<std::size_t>(end - utf8)));
}

}  // namespace kavelo
