/*
 * Stores the screen in one row-major vector and checks bounds at each access.
 */
#include "platform/cell_grid.h"

#include <algorithm>

namespace kavelo {

CellGrid::CellGrid(int width, int height)
    : width_(width), height_(height), cells_(static_cast<std::size_t>(width * height)) {}

void CellGrid::Write(int x, int y, const Cell* cells, int count) {
  if (y < 0 || y >= height_) return;
  for (int i = 0; i < count; ++i) {
    int cx = x + i;
    // Clipping is per cell: a run starting at x = -2 loses two cells and the rest keep their
    // columns.
    if (cx >= 0 && cx < width_) cells_[IndexOf(cx, y)] = cells[i];
  }
}

Cell CellGrid::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Cell{};
  return cells_[IndexOf(x, y)];
}

void CellGrid::Resize(int width, int height) {
  // A new width shifts the row starts, so cells are copied by coordinate.
  CellGrid next(width, height);
  for (int y = 0; y < std::min(height, height_); ++y) {
    for (int x = 0; x < std::min(width, width_); ++x) next.cells_[next.IndexOf(x, y)] = At(x, y);
  }
  *this = std::move(next);
}

}  // namespace kavelo
