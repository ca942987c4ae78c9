#include "engine/progress_window.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/index_build.h"
#include "engine/navigation.h"
#include "engine/read_progress.h"
#include "platform/memory_console.h"
#include "table_fixture.h"

namespace kavelo {
namespace {

class ProgressWindow : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    SetConsole(&console_);
    console_.Clear(Cell{'.', 0x07});
  }
  void TearDown() override {
    ProgressEnd();
    ActivityOff();
    SetConsole(nullptr);
    TableTest::TearDown();
  }
  MemoryConsole console_;
};

TEST_F(ProgressWindow, ScaleFillsWithTheRecordsReadAndTheScreenComesBack) {
  MakeSongs("CD2", {{1, "A"}, {2, "B"}});
  WithScale(10, 12, 70, 14, 132, " Erstelle Index2 Nr ");
  ProgressStart(IndexBuildSteps(1, 2));
  EXPECT_EQ(console_.RowText(11, 9, 70), "\xDA" + std::string(19, '\xC4') + " Erstelle Index2 Nr " +
                                             std::string(20, '\xC4') + "\xBF");
  EXPECT_EQ(console_.RowText(12, 9, 70), "\xB3" + std::string(59, '\xB0') + "\xB3");
  EXPECT_EQ(console_.AttrAt(9, 11), 132);
  EXPECT_EQ(console_.AttrAt(69, 13), 132);
  EXPECT_EQ(console_.CellAt(8, 12).ch, '.');
  GO(1);  // one of four steps: 2 records read + 2 nodes written
  EXPECT_EQ(console_.RowText(12, 10, 69), std::string(14, '\xDB') + std::string(45, '\xB0'));
  GO(2);
  InstalledReadProgress()();
  InstalledReadProgress()();
  EXPECT_EQ(console_.RowText(12, 10, 69), std::string(59, '\xDB'));
  ProgressEnd();
  EXPECT_FALSE(InstalledReadProgress());
  for (int y = 11; y <= 13; ++y) EXPECT_EQ(console_.RowText(y), std::string(80, '.'));
}

// The rectangle is one of the 80x25 screen: 80x24 shows it there, a larger screen in its
// middle, and the screen comes back in both.
TEST_F(ProgressWindow, ALargerScreenHasTheWindowInItsMiddle) {
  MakeSongs("CD2", {{1, "A"}});
  struct Case {
    int width, height, left, top;
  };
  for (Case c : {Case{80, 24, 9, 11}, Case{132, 43, 9 + 26, 11 + 9}}) {
    SCOPED_TRACE(c.width);
    console_.Resize(c.width, c.height);
    console_.Clear(Cell{'.', 0x07});
    WithScale(10, 12, 70, 14, 132, " Titel ");
    ProgressStart(IndexBuildSteps(1, 1));
    EXPECT_EQ(console_.CellAt(c.left, c.top).ch, 0xDA);
    EXPECT_EQ(console_.CellAt(c.left + 60, c.top + 2).ch, 0xD9);
    EXPECT_EQ(console_.CellAt(c.left - 1, c.top).ch, '.');
    ProgressEnd();
    for (int y = 0; y < c.height; ++y) EXPECT_EQ(console_.RowText(y), std::string(c.width, '.'));
  }
}

TEST_F(ProgressWindow, ActivityIndicatorTurnsAtItsCell) {
  Settings().activityColumn = 65;
  ActivityOn();
  EXPECT_EQ(console_.CellAt(64, 0).ch, '|');
  ActivityTick();
  EXPECT_EQ(console_.CellAt(64, 0).ch, '/');
  ActivityTick();
  ActivityTick();
  ActivityTick();
  EXPECT_EQ(console_.CellAt(64, 0).ch, '|');
  ActivityOff();
  EXPECT_EQ(console_.CellAt(64, 0).ch, '.');
  ActivityTick();
  EXPECT_EQ(console_.CellAt(64, 0).ch, '.');
}

// A build ticks once per record read and per node written: the terminal is brought up to date
// at a bounded rate, not once per tick, while the bar still turns at every tick.
TEST_F(ProgressWindow, ThousandsOfTicksFlushTheScreenAtABoundedRate) {
  Settings().activityColumn = 65;
  ActivityOn();
  int before = console_.Flushes();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 100000; ++i) ActivityTick();
  const auto took = std::chrono::steady_clock::now() - start;
  // At most one flush per redraw interval that passed (and the first), however fast the
  // machine runs the loop.
  EXPECT_LE(console_.Flushes() - before, took / kActivityRedraw + 1);
  EXPECT_EQ(console_.CellAt(64, 0).ch, '|');  // 100,001 steps of four phases
  ActivityOff();
}

}  // namespace
}  // namespace kavelo
