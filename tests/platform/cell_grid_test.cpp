// The cell grid of the consoles: writes clipped at every edge, blank cells outside, and a
// resize that keeps what still fits.

#include "platform/cell_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavelo {
namespace {

constexpr uint8_t kAttr = 0x1E;

// The characters of row y, x0..x1 (exclusive), outside cells included.
std::string Row(const CellGrid& grid, int y, int x0, int x1) {
  std::string s;
  for (int x = x0; x < x1; ++x) s += static_cast<char>(grid.At(x, y).ch);
  return s;
}

void WriteText(CellGrid& grid, int x, int y, const std::string& text) {
  std::vector<Cell> cells;
  for (char c : text) cells.push_back(Cell{static_cast<uint8_t>(c), kAttr});
  grid.Write(x, y, cells.data(), static_cast<int>(cells.size()));
}

TEST(CellGrid, WritesAreClippedAtEveryEdge) {
  struct Case {
    int x;
    int y;
    const char* text;
    const char* row;  // the row written to after the write, cells -1..5
  } cases[] = {
      {1, 1, "ab", "  ab   "},
      {-1, 1, "abc", " bc    "},
      {3, 1, "abcd", "    ab "},
      {-2, 1, "ab", "       "},
  };
  for (const Case& c : cases) {
    CellGrid grid(5, 3);
    WriteText(grid, c.x, c.y, c.text);
    EXPECT_EQ(Row(grid, 1, -1, 6), c.row) << c.x << " " << c.text;
    EXPECT_EQ(Row(grid, 0, 0, 5), "     ");
    EXPECT_EQ(Row(grid, 2, 0, 5), "     ");
  }
  CellGrid grid(5, 3);
  WriteText(grid, 0, -1, "abcde");
  WriteText(grid, 0, 3, "abcde");
  for (Cell cell : grid.Cells()) EXPECT_EQ(cell, Cell{});
}

TEST(CellGrid, OutsideCellsAreBlankAndInsideKeepTheirAttribute) {
  CellGrid grid(4, 2);
  WriteText(grid, 0, 0, "wxyz");
  EXPECT_EQ(grid.At(2, 0), (Cell{'y', kAttr}));
  EXPECT_EQ(grid.At(4, 0), Cell{});
  EXPECT_EQ(grid.At(0, 2), Cell{});
  EXPECT_EQ(grid.At(-1, 0), Cell{});
  EXPECT_EQ(grid.Cells().size(), 8u);
}

TEST(CellGrid, ResizeKeepsWhatStillFits) {
  CellGrid grid(4, 3);
  WriteText(grid, 0, 0, "abcd");
  WriteText(grid, 0, 2, "ijkl");
  grid.Resize(6, 2);
  EXPECT_EQ(grid.Width(), 6);
  EXPECT_EQ(grid.Height(), 2);
  EXPECT_EQ(grid.Cells().size(), 12u);
  EXPECT_EQ(Row(grid, 0, 0, 6), "abcd  ");
  EXPECT_EQ(Row(grid, 1, 0, 6), "      ");
  EXPECT_EQ(grid.At(4, 0), Cell{});
  grid.Resize(2, 3);
  EXPECT_EQ(Row(grid, 0, 0, 3), "ab ");
  EXPECT_EQ(Row(grid, 2, 0, 2), "  ");
}

}  // namespace
}  // namespace kavelo
