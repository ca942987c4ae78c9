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

void AppendFolded(unsigned char c, std::string* out) {
  switch (c) {
    case kLowerAe:
    case kUpperAe:
      out->append("AE");
      return;
    case kLowerOe:
    case kUpperOe:
      out->append("OE");
      return;
    case kLowerUe:
    case kUpperUe:
      out->append("UE");
      return;
    case kSharpS:
      out->append("SS");
      return;
    default:
      break;
  }
  if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
  for (const auto& [lower, upper] : kCasePairs) {
    if (c == lower) c = upper;
  }
  out->push_back(static_cast<char>(c));
}

}  // namespace

std::string FoldForDoubles(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() + 4);
  bool blank = false;
  for (char ch : cp437) {
    if (ch == ' ') {
      blank = !out.empty();
      continue;
    }
    if (blank) out.push_back(' ');
    blank = false;
    AppendFolded(static_cast<unsigned char>(ch), &out);
  }
  for (std::string_view article : kArticles) {
    if (out.size() > article.size() && out.compare(0, article.size(), article) == 0) {
      out.erase(0, article.size());
      break;
    }
  }
  return out;
}

std::string DoubleKey(std::string_view titel, std::string_view interpret) {
  std::string title = FoldForDoubles(titel);
  if (title.empty()) return std::string();
  return title + '\n' + FoldForDoubles(interpret);
}

}  // namespace kavelo
