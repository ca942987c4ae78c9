/*
 * Checks how a console without a real screen ends a caller that keeps asking for input nobody
 * queued: WaitEvent throws ConsoleStarved. One test counts polls that do not wait, the other lets
 * time pass and reads the screen out of the exception text.
 */
#include "platform/memory_console.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace kavelo {
namespace {

using std::chrono::milliseconds;

TEST(MemoryConsole, AnEmptyQueueAnswersAtOnceAndAnEventStartsThePatienceAgain) {
  MemoryConsole console;
  console.SetPatience(milliseconds(0));
  InputEvent event;
  // Starting at 1 makes kStarvedPolls - 1 empty polls, one short of the throw; the key then resets
  // the count.
  for (int i = 1; i < MemoryConsole::kStarvedPolls; ++i) ASSERT_FALSE(console.WaitEvent(event, 0));
  console.PushKey('a');
  EXPECT_TRUE(console.WaitEvent(event, 0));
  EXPECT_EQ(event.keyCode, 'a');
  for (int i = 1; i < MemoryConsole::kStarvedPolls; ++i) ASSERT_FALSE(console.WaitEvent(event, 0));
  EXPECT_THROW(console.WaitEvent(event, 0), ConsoleStarved);
}

TEST(MemoryConsole, AskingPastThePatienceFailsWithTheScreen) {
  MemoryConsole console(20, 3);
  const Cell cells[] = {{'O', 7}, {'K', 7}, {0xC4, 7}};
  console.Write(2, 1, cells, 3);
  console.SetPatience(milliseconds(50));
  const auto start = std::chrono::steady_clock::now();
  InputEvent event;
  try {
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
      console.WaitEvent(event, 100);
    }
    FAIL() << "no ConsoleStarved within ten seconds";
  } catch (const ConsoleStarved& e) {
    const std::string text = e.what();
    EXPECT_NE(text.find("never queued"), std::string::npos) << text;
    // Column 2 leaves two blanks after the line break, and 0xC4 appears as ─ in UTF-8.
    EXPECT_NE(text.find("\n  OK─"), std::string::npos) << text;
  }
  EXPECT_GE(std::chrono::steady_clock::now() - start, milliseconds(50));
}

}  // namespace
}  // namespace kavelo
