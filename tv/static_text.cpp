/*
 * Wraps a text into the rows of a view. Draw breaks the lines anew on every call, so a changed
 * width or a GetText that computes its text needs no other update.
 */
#include "tv/static_text.h"

#include <algorithm>

namespace kavelo {

namespace {
const TPalette kStaticTextPalette("\x06");
constexpr char kLineBreak = '\r';
constexpr char kLineFeed = '\n';
}  // namespace

TStaticText::TStaticText(const TRect& bounds, std::string_view text) : TView(bounds), text_(text) {
  growMode |= gfGrowHiX;
}

const TPalette& TStaticText::GetPalette() const {
  return kStaticTextPalette;
}

void TStaticText::Draw() {
  const uint8_t color = static_cast<uint8_t>(GetColor(1));
  const std::string text = GetText();
  const std::size_t length = text.size();
  const std::size_t width = static_cast<std::size_t>(std::max(size.x, 0));
  std::size_t p = 0;
  bool centre = false;
  bool lineStart = true;
  TDrawBuffer b;
  for (int y = 0; y < size.y; ++y) {
    b.MoveChar(0, ' ', color, size.x);
    if (p < length) {
      // The mark counts only at the start of a line; elsewhere it is drawn as an ordinary
      // character.
      if (lineStart && text[p] == kCentreMark) {
        centre = true;
        ++p;
      }
      lineStart = false;
      // Take whole words while they fit; a row ends at a line break.
      const std::size_t start = p;
      std::size_t end = p;
      std::size_t q = p;
      // With width 8, "one two three" takes "one two", 7 cells; adding " three" would make 13, so
      // that word starts the next row.
      while (q < length && text[q] != kLineBreak) {
        std::size_t wordEnd = q;
        while (wordEnd < length && text[wordEnd] == ' ') ++wordEnd;
        while (wordEnd < length && text[wordEnd] != ' ' && text[wordEnd] != kLineBreak) {
          ++wordEnd;
        }
        if (wordEnd - start > width) break;
        end = q = wordEnd;
      }
      // An empty row also has end == start, so the line break is ruled out here.
      if (end == start && q < length && text[q] != kLineBreak) {
        end = std::min(length, start + width);  // one word wider than the view
      }
      const int shown = static_cast<int>(end - start);
      const int indent = centre ? std::max(0, (size.x - shown) / 2) : 0;
      b.MoveStr(indent, std::string_view(text).substr(start, end - start), color, size.x - indent);
      // The blanks at a wrap are dropped, so the next row starts with a word.
      p = end;
      while (p < length && text[p] == ' ') ++p;
      if (p < length && text[p] == kLineBreak) {
        ++p;
        // A return with a line feed is one break; a line feed alone is none.
        if (p < length && text[p] == kLineFeed) ++p;
        centre = false;
        lineStart = true;
      }
    }
    WriteLine(0, y, size.x, 1, b);
  }
}

}  // namespace kavelo
