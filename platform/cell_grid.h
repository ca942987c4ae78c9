#pragma once
// CellGrid: the cells of a screen of width x height, row after row, as a console keeps them
// between its writes and its output. Writing outside the grid is dropped and reading
// outside it gives a blank cell, so callers may clip by simply writing.

#include <vector>

#include "platform/console.h"

namespace kavelo {

class CellGrid {
 public:
  CellGrid(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  void Write(int x, int y, const Cell* cells, int count);
  Cell At(int x, int y) const;
  // Changes the size; the cells that still fit keep their places, the new ones are blank.
  void Resize(int width, int height);
  const std::vector<Cell>& Cells() const { return cells_; }

 private:
  std::size_t IndexOf(int x, int y) const { return static_cast<std::size_t>(y * width_ + x); }

  int width_;
  int height_;
  std::vector<Cell> cells_;
};

}  // namespace kavelo
