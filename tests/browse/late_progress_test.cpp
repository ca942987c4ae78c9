// The progress window of a pass that shows itself only when the pass takes long.

#include "browse/late_progress.h"

#include <gtest/gtest.h>

#include "platform/memory_console.h"
#include "platform/program_state.h"

namespace kavelo {
namespace {

using namespace std::chrono_literals;

class LateProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    SetConsole(&console_);
    console_.Clear(Cell{'.', 0x07});
  }
  void TearDown() override {
    SetConsole(nullptr);
    ResetProgramState();
  }
  // The row of the scale (the catalogue's progress window stands on rows 12 to 14).
  std::string ScaleRow() { return console_.RowText(12, 10, 69); }

  MemoryConsole console_;
  std::chrono::steady_clock::time_point now_{};
};

TEST_F(LateProgressTest, AppearsOnlyAfterHalfASecondAndShowsTheStepsDoneSoFar) {
  {
    LateProgress progress("Statistik", 4, [&] { return now_; });
    now_ += 200ms;
    progress.Step();
    progress.Step();
    EXPECT_FALSE(progress.Shown());
    EXPECT_EQ(console_.RowText(11), std::string(80, '.'));
    now_ += 400ms;
    progress.Step();  // 3 of 4 steps after 0.6 s
    ASSERT_TRUE(progress.Shown());
    EXPECT_NE(console_.RowText(11).find("Statistik"), std::string::npos) << console_.RowText(11);
    EXPECT_EQ(ScaleRow(), std::string(44, '\xDB') + std::string(15, '\xB0'));
    progress.Step();
    EXPECT_EQ(ScaleRow(), std::string(59, '\xDB'));
  }
  for (int y = 11; y <= 13; ++y) EXPECT_EQ(console_.RowText(y), std::string(80, '.')) << y;
}

TEST_F(LateProgressTest, AQuickPassShowsNothing) {
  {
    LateProgress progress("Statistik", 2, [&] { return now_; });
    progress.Step();
    progress.Step();
    EXPECT_FALSE(progress.Shown());
  }
  for (int y = 0; y < 25; ++y) EXPECT_EQ(console_.RowText(y), std::string(80, '.')) << y;
}

}  // namespace
}  // namespace kavelo
