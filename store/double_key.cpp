/*
 * Turns titles and performers into a form in which two spellings of one CD are equal, byte by byte
 * through a table built at compile time. AppendFoldedText does the work for whole texts and adds
 * to the end of a string, so DoubleKeyInto can put title and performer into one key.
 * LastFoldedLetter uses the same table and must agree with the last letter that AppendFoldedText
 * writes.
 */
#include "store/double_key.h"

#include <array>
#include <cstdint>

namespace kavelo {

namespace {

// What each code page 437 byte folds into: one or two upper-case letters.
struct Folded {
  char first = 0;
  char second = 0;  // 0: one letter
};

constexpr std::array<Folded, 256> MakeFoldTable() {
  std::array<Folded, 256> table{};
  // Every byte first stands for itself; the steps below replace letters only, so digits and
  // punctuation stay as they are.
  for (int c = 0; c < 256; ++c) table[c].first = static_cast<char>(c);
  for (int c = 'a'; c <= 'z'; ++c) table[c].first = static_cast<char>(c - 'a' + 'A');
  // Lower-case accented letters and their upper-case forms.
  constexpr std::array<std::array<unsigned char, 2>, 5> kCasePairs = {{
      {0x87, 0x80},  // ç Ç
      {0x82, 0x90},  // é É
      {0x86, 0x8F},  // å Å
      {0x91, 0x92},  // æ Æ
      {0xA4, 0xA5},  // ñ Ñ
  }};
  for (const auto& [lower, upper] : kCasePairs) table[lower].first = static_cast<char>(upper);
  // The umlauts in both cases and ß.
  constexpr std::array<std::array<unsigned char, 3>, 7> kTwoLetters = {{
      {0x84, 'A', 'E'},  // ä
      {0x8E, 'A', 'E'},  // Ä
      {0x94, 'O', 'E'},  // ö
      {0x99, 'O', 'E'},  // Ö
      {0x81, 'U', 'E'},  // ü
      {0x9A, 'U', 'E'},  // Ü
      {0xE1, 'S', 'S'},  // ß
  }};
  for (const auto& [byte, first, second] : kTwoLetters) {
    table[byte] = Folded{static_cast<char>(first), static_cast<char>(second)};
  }
  return table;
}

constexpr std::array<Folded, 256> kFold = MakeFoldTable();
constexpr std::array<std::string_view, 3> kArticles = {"THE ", "DIE ", "DER "};

// Appends the folded form of cp437 to *out.
void AppendFoldedText(std::string_view cp437, std::string* out) {
  // The string may already hold a title and its line feed, so leading blanks and the article are
  // judged from here, not from the string's beginning.
  const std::size_t start = out->size();
  bool blank = false;
  for (char ch : cp437) {
    if (ch == ' ') {
      // A blank is only noted and written once another character follows. That drops blanks at the
      // end and shortens runs to one; the comparison with start drops those in front.
      blank = out->size() > start;
      continue;
    }
    if (blank) out->push_back(' ');
    blank = false;
    const Folded& f = kFold[static_cast<uint8_t>(ch)];
    out->push_back(f.first);
    if (f.second != 0) out->push_back(f.second);
  }
  const std::string_view folded = std::string_view(*out).substr(start);
  for (std::string_view article : kArticles) {
    if (folded.size() > article.size() && folded.substr(0, article.size()) == article) {
      out->erase(start, article.size());
      // One article at most is taken away: "The Die Hard" becomes "DIE HARD", and "The" alone
      // stays "THE".
      break;
    }
  }
}

}  // namespace

std::string FoldForDoubles(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() + 4);
  AppendFoldedText(cp437, &out);
  return out;
}

void FoldForDoublesInto(std::string_view cp437, std::string* out) {
  out->clear();
  AppendFoldedText(cp437, out);
}

char LastFoldedLetter(std::string_view cp437) {
  const std::size_t last = cp437.find_last_not_of(' ');
  if (last == std::string_view::npos) return 0;
  const Folded& f = kFold[static_cast<uint8_t>(cp437[last])];
  // A final ä gives E and a final ß gives S. Removing an article cannot change this letter,
  // because an article goes only when text follows it.
  return f.second != 0 ? f.second : f.first;
}

bool DoubleKeyInto(std::string_view titel, std::string_view interpret, std::string* key) {
  key->clear();
  AppendFoldedText(titel, key);
  if (key->empty()) return false;
  // Without the separator, title "AB" with performer "C" and title "A" with performer "BC" would
  // share the key "ABC".
  key->push_back('\n');
  AppendFoldedText(interpret, key);
  return true;
}

std::string DoubleKey(std::string_view titel, std::string_view interpret) {
  std::string key;
  DoubleKeyInto(titel, interpret, &key);
  return key;
}

}  // namespace kavelo
