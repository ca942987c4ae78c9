#pragma once
// A help topic laid out for a window's width: its lines and where its cross references
// show. A paragraph that wraps is broken at blanks (a reference is kept whole unless it is
// wider than a line, and a word wider than a line is cut into pieces); a line that keeps its
// layout is cut at the right edge, and a reference cut away entirely is left out.

#include <cstdint>
#include <string>
#include <vector>

#include "tv/help_file_format.h"

namespace kavelo {

struct HelpRefPiece {
  int line = 0;
  int column = 0;
  int length = 0;
  bool operator==(const HelpRefPiece&) const = default;
};

struct HelpLayoutRef {
  uint16_t context = 0;
  std::vector<HelpRefPiece> pieces;  // one per line the reference covers, at least one
  bool operator==(const HelpLayoutRef&) const = default;
};

struct HelpLayout {
  std::vector<std::string> lines;   // each at most width characters
  std::vector<HelpLayoutRef> refs;  // in the order of the text
};

// Lays topic out for width columns (a width below 1 counts as 1).
HelpLayout LayoutHelpTopic(const HelpTopic& topic, int width);

}  // namespace kavelo
