#include "tv/scroll_bar.h"

#include <gtest/gtest.h>

#include "control_fixture.h"

namespace kavelo::testing {
namespace {

// A vertical bar of 10 cells at screen column 40, rows 2..11 (arrows on rows 2 and 11, the
// track on rows 3..10), and a horizontal bar of 12 cells on screen row 14, columns 5..16.
class ScrollBarTest : public ControlTest {
 protected:
  void SetUp() override {
    dialog = OpenDialog(TRect(0, 0, 60, 16));
    recorder = new EventRecorder;
    dialog->Insert(recorder);
    bar = new TScrollBar(TRect(40, 1, 41, 11));
    dialog->Insert(bar);
    bar->SetParams(0, 0, 20, 5, 1);
    across = new TScrollBar(TRect(5, 13, 17, 14));
    dialog->Insert(across);
    across->SetParams(3, 0, 10, 4, 1);
    recorder->events.clear();
  }
  int Thumb() const {
    for (int y = 2; y <= 11; ++y) {
      if (static_cast<uint8_t>(Row(y)[40]) == 0xFE) return y;
    }
    return -1;
  }

  RecordingDialog* dialog = nullptr;
  EventRecorder* recorder = nullptr;
  TScrollBar* bar = nullptr;
  TScrollBar* across = nullptr;
};

TEST_F(ScrollBarTest, ClicksOnArrowsAndPageAreasStepTheValue) {
  struct Case {
    int value;
    int x, y;
    int expected;
  };
  const std::vector<Case> cases = {
      {0, 40, 2, 0},     // up arrow at the minimum
      {0, 40, 11, 1},    // down arrow
      {1, 40, 9, 6},     // page area below the thumb
      {6, 40, 3, 1},     // page area above the thumb
      {18, 40, 10, 20},  // page step stops at the maximum
      {20, 40, 11, 20},
  };
  for (const Case& c : cases) {
    bar->SetValue(c.value);
    Click(c.x, c.y);
    EXPECT_EQ(bar->Value(), c.expected) << "click at row " << c.y << " from " << c.value;
  }
}

TEST_F(ScrollBarTest, BroadcastsClickedAndChangedWithTheMousePosition) {
  Click(40, 11);
  ASSERT_EQ(recorder->events.size(), 2u);
  EXPECT_EQ(recorder->events[0].message.command, cmScrollBarClicked);
  EXPECT_EQ(recorder->events[1].message.command, cmScrollBarChanged);
  for (const TEvent& e : recorder->events) {
    EXPECT_EQ(e.what, evBroadcast);
    EXPECT_EQ(e.message.infoPtr, bar);
    EXPECT_EQ(e.mouse.where, (TPoint{40, 11}));
  }
  // A click that changes nothing only reports the click.
  recorder->events.clear();
  Click(40, 2);
  Click(40, 2);
  EXPECT_EQ(recorder->Count(cmScrollBarClicked), 2);
  EXPECT_EQ(recorder->Count(cmScrollBarChanged), 1);
  EXPECT_EQ(recorder->events.back().mouse.where, (TPoint{40, 2}));
}

TEST_F(ScrollBarTest, HoldingAnArrowRepeats) {
  console.PushMouse(InputKind::kMouseDown, 40, 11);
  console.PushMouse(InputKind::kMouseAuto, 40, 11);
  console.PushMouse(InputKind::kMouseAuto, 40, 11);
  console.PushMouse(InputKind::kMouseAuto, 30, 11);  // off the arrow: no step
  console.PushMouse(InputKind::kMouseUp, 40, 11, 0);
  Pump();
  EXPECT_EQ(bar->Value(), 3);
}

TEST_F(ScrollBarTest, TheThumbShowsTheValueAndDraggingSetsIt) {
  EXPECT_EQ(Thumb(), 3);
  bar->SetValue(20);
  EXPECT_EQ(Thumb(), 10);
  bar->SetValue(10);
  EXPECT_EQ(Thumb(), 7);  // (10 * 7 + 10) / 20 + 1 = 5 cells into the track

  Drag({40, 7}, {{40, 8}, {40, 9}, {40, 10}});
  EXPECT_EQ(bar->Value(), 20);
  Drag({40, 10}, {{40, 5}});
  EXPECT_EQ(bar->Value(), 6);  // ((3 - 1) * 20 + 3) / 7
  EXPECT_EQ(Thumb(), 5);
  // Dragged beyond the track's end, the thumb stops at its last cell.
  Drag({40, 5}, {{40, 20}, {41, 0}});
  EXPECT_EQ(bar->Value(), 6);  // let go far outside: the value stays
  Drag({40, 5}, {{40, 12}});
  EXPECT_EQ(bar->Value(), 20);
  EXPECT_EQ(recorder->events.back().message.command, cmScrollBarChanged);
  EXPECT_EQ(recorder->events.back().mouse.where, (TPoint{40, 12}));
}

TEST_F(ScrollBarTest, HorizontalBarAndDrawing) {
  // Left arrow, track, right arrow; the thumb at (3 * 9 + 5) / 10 + 1 = 4.
  const std::string row = Row(14, 5, 17);
  EXPECT_EQ(static_cast<uint8_t>(row[0]), 0x11);
  EXPECT_EQ(static_cast<uint8_t>(row[11]), 0x10);
  EXPECT_EQ(static_cast<uint8_t>(row[4]), 0xFE);
  EXPECT_EQ(static_cast<uint8_t>(row[1]), 0xB1);
  EXPECT_EQ(Attr(5, 14), DialogAttr(5));
  EXPECT_EQ(Attr(6, 14), DialogAttr(4));
  EXPECT_EQ(Attr(9, 14), DialogAttr(5));
  Click(16, 14);
  EXPECT_EQ(across->Value(), 4);
  Click(14, 14);
  EXPECT_EQ(across->Value(), 8);
  Click(5, 14);
  EXPECT_EQ(across->Value(), 7);
  // SetParams keeps the value within the range and a range of one value cannot move.
  across->SetParams(50, 2, 1, 1, 1);
  EXPECT_EQ(across->MinValue(), 2);
  EXPECT_EQ(across->MaxValue(), 2);
  EXPECT_EQ(across->Value(), 2);
  EXPECT_EQ(static_cast<uint8_t>(Row(14)[8]), 0xB2);
}

// Bars longer than a line of the draw buffer, on a screen that large, and a horizontal bar
// two rows high: every row of a bar shows the bar's own cells and nothing is read past them.
TEST_F(ControlTest, BarsOfAnySizeDrawTheirOwnCells) {
  constexpr int kLong = kMaxViewWidth + 76;
  console.Resize(kLong + 4, kLong + 4);
  Pump();
  auto* tall = new TScrollBar(TRect(0, 0, 1, kLong));
  TProgram::deskTop->Insert(tall);
  tall->SetParams(0, 0, 10, 1, 1);
  EXPECT_EQ(console.CellAt(0, 1).ch, 0x1E);
  EXPECT_EQ(console.CellAt(0, kMaxViewWidth).ch, 0xB1);
  auto* wide = new TScrollBar(TRect(2, 0, kLong, 2));
  TProgram::deskTop->Insert(wide);
  wide->SetParams(0, 0, 10, 1, 1);
  for (int y = 1; y <= 2; ++y) {
    EXPECT_EQ(console.CellAt(2, y).ch, 0x11) << "row " << y;
    EXPECT_EQ(console.CellAt(3, y).ch, 0xFE) << "row " << y;
    EXPECT_EQ(console.CellAt(4, y).ch, 0xB1) << "row " << y;
  }
}

}  // namespace
}  // namespace kavelo::testing
