#include "store/double_key.h"

#include <array>
#include <utility>

namespace kavelo {

namespace {

// Code page 437 bytes of the letters that fold into more than one letter, or into another.
constexpr unsigned char kLowerAe = 0x84, kUpperAe = 0x8E, kLowerOe = 0x94, kUpperOe = 0x99,
                        kLowerUe = 0x81, kUpperUe = 0x9A, kSharpS = 0xE1;
// Lower-case accented letters and their upper-case forms in code page 437.
constexpr std::array<std::pair<unsigned char, unsigned char>, 5> kCasePairs = {{
    {0x87, 0x80},  // ç Ç
    {0x82, 0x90},  // é É
    {0x86, 0x8F},  // å Å
    {0x91, 0x92},  // æ Æ
    {0xA4, 0xA5},  // ñ Ñ
}};
constexpr std::array<std::string_view, 3> kArticles = {"THE ", "DIE ", "DER "};

// What one byte folds into: one or two letters.
struct Folded {
  char text[2] = {};
  unsigned char size = 0;
};

constexpr Folded FoldOf(unsigned char c) {
  switch (c) {
    case kLowerAe:
    case kUpperAe:
      return {{'A', 'E'}, 2};
    case kLowerOe:
    case kUpperOe:
      return {{'O', 'E'}, 2};
    case kLowerUe:
    case kUpperUe:
      return {{'U', 'E'}, 2};
    case kSharpS:
      return {{'S', 'S'}, 2};
    default:
      break;
  }
  if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
  for (const auto& [lower, upper] : kCasePairs) {
    if (c == lower) c = upper;
  }
  return {{static_cast<char>(c), 0}, 1};
}

// The fold of every byte, made by the compiler: a key is made for every CD a check or an
// import looks at, so the fold is a table look-up per byte.
constexpr std::array<Folded, 256> kFolds = [] {
  std::array<Folded, 256> folds{};
  for (int c = 0; c < 256; ++c) folds[c] = FoldOf(static_cast<unsigned char>(c));
  return folds;
}();

// Appends the folded form of cp437 to *out (the header's rules; the article is looked for at
// the start of what is appended).
void AppendFoldedText(std::string_view cp437, std::string* out) {
  const std::size_t start = out->size();
  bool blank = false;
  for (char ch : cp437) {
    if (ch == ' ') {
      blank = out->size() > start;
      continue;
    }
    if (blank) out->push_back(' ');
    blank = false;
    const Folded& f = kFolds[static_cast<unsigned char>(ch)];
    out->append(f.text, f.size);
  }
  const std::string_view appended = std::string_view(*out).substr(start);
  for (std::string_view article : kArticles) {
    if (appended.size() > article.size() && appended.starts_with(article)) {
      out->erase(start, article.size());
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

void DoubleKeyInto(std::string_view titel, std::string_view interpret, std::string* key) {
  key->clear();
  AppendFoldedText(titel, key);
  if (key->empty()) return;
  key->push_back('\n');
  AppendFoldedText(interpret, key);
}

std::string DoubleKey(std::string_view titel, std::string_view interpret) {
  std::string key;
  key.reserve(titel.size() + interpret.size() + 8);
  DoubleKeyInto(titel, interpret, &key);
  return key;
}

}  // namespace kavelo
