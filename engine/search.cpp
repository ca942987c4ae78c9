/*
 * Finds a text inside record fields by reading the table in blocks and comparing the raw file
 * bytes, so the area does not move for records without a match. The pattern is folded once and the
 * record bytes during the comparison, so both sides meet in upper case. With a filter set, a match
 * moves the area before the result is certain; a search that ends without a hit then puts position
 * and flags back.
 */
#include "engine/search.h"

#include <array>
#include <cstring>
#include <vector>

#include "engine/engine_error.h"
#include "engine/error_codes.h"
#include "engine/navigation.h"
#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "platform/cp437.h"

namespace kavelo {

namespace {

// Records read from the file at a time.
constexpr int32_t kSearchChunk = 4096;

// a-z to A-Z, every other byte unchanged.
constexpr std::array<uint8_t, 256> kCaseFold = [] {
  std::array<uint8_t, 256> t{};
  for (int i = 0; i < 256; ++i)
    t[i] = static_cast<uint8_t>(i >= 'a' && i <= 'z' ? i - 'a' + 'A' : i);
  return t;
}();

// True when the folded pattern occurs in data[0..n).
bool Contains(const uint8_t* data, std::size_t n, const std::string& pattern) {
  // The pattern must not be empty, as its first byte serves to skip positions quickly; both
  // callers turn blank texts away beforehand.
  const std::size_t m = pattern.size();
  if (m > n) return false;
  const auto first = static_cast<uint8_t>(pattern[0]);
  for (std::size_t i = 0; i + m <= n; ++i) {
    if (kCaseFold[data[i]] != first) continue;
    std::size_t k = 1;
    while (k < m && kCaseFold[data[i + k]] == static_cast<uint8_t>(pattern[k])) ++k;
    if (k == m) return true;
  }
  return false;
}

// text with a-z upper-cased, as Contains expects its pattern.
std::string FoldedPattern(const std::string& text) {
  std::string pattern(text);
  for (char& c : pattern) c = static_cast<char>(kCaseFold[static_cast<uint8_t>(c)]);
  return pattern;
}

}  // namespace

bool FieldContains(std::string_view field, const std::string& text) {
  // Trimming serves this test only. The comparison keeps the blanks, so "AB " is found in "ab cd"
  // but not in "abcd".
  if (RTrim(text).empty()) return false;
  return Contains(reinterpret_cast<const uint8_t*>(field.data()), field.size(),
                  FoldedPattern(text));
}

int Search(const std::string& text, int field, bool fromTop) {
  WorkArea& a = CurrentTable("Search");
  const auto& slots = a.Mapping().Slots();
  if (field < 0 || field > static_cast<int>(slots.size())) {
    RaiseEngineError(kErrBadArgument, "Ungültige Feldnummer "_cp + std::to_string(field) + " in " +
                                          a.Alias() + " [Search]");
  }
  if (RTrim(text).empty()) return 0;
  const std::string pattern = FoldedPattern(text);

  const int32_t start = a.RecNo();
  const bool startEof = a.Eof(), startBof = a.Bof();
  const int32_t count = a.RecCount();
  const std::size_t length = a.Table().RecordLength();
  const int firstField = field == 0 ? 1 : field;
  const int lastField = field == 0 ? static_cast<int>(slots.size()) : field;
  bool movedBuffer = false;
  std::vector<uint8_t> chunk(static_cast<std::size_t>(kSearchChunk) * length);

  // Starting one past the current record lets a repeated call after a hit go on to the next one.
  for (int32_t first = fromTop ? 1 : start + 1; first <= count; first += kSearchChunk) {
    int32_t got = a.Table().ReadRecords(first, kSearchChunk, chunk.data(), "Search");
    for (int32_t i = 0; i < got; ++i) {
      const uint8_t* record = chunk.data() + static_cast<std::size_t>(i) * length;
      if (WorkArea::HiddenByMark(record)) continue;
      int found = 0;
      for (int f = firstField; f <= lastField && found == 0; ++f) {
        const auto& slot = slots[static_cast<std::size_t>(f - 1)];
        // The slot's offset in the file record is used, so a date is matched as YYYYMMDD, not in
        // the date format.
        if (Contains(record + slot.recordOffset, slot.width, pattern)) found = f;
      }
      if (found == 0) continue;
      // The filter is judged on the area's current record, hence the move before asking.
      if (a.HasFilter()) {
        movedBuffer = true;
        a.GoRecord(first + i);
        if (!a.RecordVisible()) continue;
      }
      GO(first + i);
      return found;
    }
  }
  if (movedBuffer) {
    // The saved flags are set after the move, so that they have the last word.
    a.GoRecord(start);
    a.SetEof(startEof);
    a.SetBof(startBof);
  }
  return 0;
}

}  // namespace kavelo
