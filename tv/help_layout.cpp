/*
 * Turns a topic's paragraphs into display lines and works out where its cross references land on
 * them. For each paragraph, Wrap or KeepLayout appends lines and records the line and column of
 * every character shown; PlaceRefs then reads these positions back to build each reference's
 * pieces. All paragraphs append to the same HelpLayout, so line numbers count from the top of the
 * topic.
 */
#include "tv/help_layout.h"

#include <algorithm>

namespace kavelo {

namespace {

struct Position {
  int line = -1;  // -1: the character is not shown (a blank at a break, or cut away)
  int column = 0;
};

// True when character i lies inside one of the paragraph's references.
std::vector<bool> InsideRefs(const HelpParagraph& p) {
  std::vector<bool> inside(p.text.size(), false);
  for (const HelpCrossRef& r : p.refs) {
    const std::size_t end = std::min<std::size_t>(p.text.size(), std::size_t{r.start} + r.length);
    for (std::size_t i = r.start; i < end; ++i) inside[i] = true;
  }
  return inside;
}

void Wrap(const HelpParagraph& p, int width, HelpLayout& out, std::vector<Position>& pos) {
  const std::vector<bool> inside = InsideRefs(p);
  // Added before any word is seen, so an empty paragraph still takes one line.
  out.lines.emplace_back();
  int column = 0;
  std::size_t i = 0;
  while (i < p.text.size()) {
    if (p.text[i] == ' ' && !inside[i]) {
      ++i;
      continue;
    }
    // Blanks inside a reference do not end a word: "Neue CD" as a reference is one word of 7
    // characters.
    std::size_t end = i;  // the word: up to a blank outside every reference
    while (end < p.text.size() && (p.text[end] != ' ' || inside[end])) ++end;
    const int length = static_cast<int>(end - i);
    // The 1 is the blank between words. At width 10 and column 5 a word of 4 still fits (5 + 1 + 4
    // = 10), a word of 5 moves down.
    if (column > 0 && column + 1 + length > width) {
      out.lines.emplace_back();
      column = 0;
    }
    if (column > 0) {
      out.lines.back() += ' ';
      ++column;
    }
    for (; i < end; ++i) {
      // Reached only by a word wider than a whole line, which then goes on in the next one.
      if (column == width) {
        out.lines.emplace_back();
        column = 0;
      }
      pos[i] = {static_cast<int>(out.lines.size()) - 1, column};
      out.lines.back() += p.text[i];
      ++column;
    }
  }
}

void KeepLayout(const HelpParagraph& p, int width, HelpLayout& out, std::vector<Position>& pos) {
  const int line = static_cast<int>(out.lines.size());
  const std::size_t shown = std::min<std::size_t>(p.text.size(), static_cast<std::size_t>(width));
  out.lines.push_back(p.text.substr(0, shown));
  for (std::size_t i = 0; i < shown; ++i) pos[i] = {line, static_cast<int>(i)};
}

void PlaceRefs(const HelpParagraph& p, const std::vector<Position>& pos, HelpLayout& out) {
  for (const HelpCrossRef& r : p.refs) {
    HelpLayoutRef placed{r.context, {}};
    const std::size_t end = std::min<std::size_t>(p.text.size(), std::size_t{r.start} + r.length);
    for (std::size_t i = r.start; i < end; ++i) {
      if (pos[i].line < 0) continue;
      // A character right after the previous one in the same line lengthens the piece; a line
      // break starts a new piece.
      if (!placed.pieces.empty() && placed.pieces.back().line == pos[i].line &&
          placed.pieces.back().column + placed.pieces.back().length == pos[i].column) {
        ++placed.pieces.back().length;
      } else {
        placed.pieces.push_back({pos[i].line, pos[i].column, 1});
      }
    }
    if (!placed.pieces.empty()) out.refs.push_back(std::move(placed));
  }
}

}  // namespace

HelpLayout LayoutHelpTopic(const HelpTopic& topic, int width) {
  // A negative width would become a huge size_t in KeepLayout, and the column in Wrap would never
  // equal it.
  width = std::max(width, 1);
  HelpLayout out;
  for (const HelpParagraph& p : topic.paragraphs) {
    std::vector<Position> pos(p.text.size());
    if (p.wraps) {
      Wrap(p, width, out, pos);
    } else {
      KeepLayout(p, width, out, pos);
    }
    PlaceRefs(p, pos, out);
  }
  return out;
}

}  // namespace kavelo
