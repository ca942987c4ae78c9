// The about box on the in-memory screen.

#include "app/about_box.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/input_event.h"
#include "platform/memory_console.h"
#include "platform/program_state.h"
#include "tv/application.h"
#include "tv/static_text.h"

namespace kavelo {
namespace {

TEST(AboutBoxTest, EveryLineGetsTheCentreMark) {
  // The expected text is split after \x03 because a hex escape takes in every hex digit that
  // follows, and the C of "CD" is one. The final \r starts no further line, so no mark follows it.
  EXPECT_EQ(CentredLines("Kavelo V.1.21\rCD - Verwaltung\r"),
            "\x03Kavelo V.1.21\r\x03"
            "CD - Verwaltung\r");
  // The empty line between the two \r gets no mark; only "a" and "b" do.
  EXPECT_EQ(CentredLines("a\r\rb"),
            "\x03"
            "a\r\r\x03"
            "b");
}

// An application that notes the screen when the box waits for input, then presses a key.
class AboutApp : public TApplication {
 public:
  AboutApp(MemoryConsole& console, uint16_t key) : console_(console), key_(key) {}
  void Idle() override {
    TApplication::Idle();
    // The empty vector marks the first idle call, so the rows are copied once, before the key can
    // close the box, and one key is pushed. Without that key the box would wait for ever.
    if (screen.empty()) {
      for (int y = 0; y < console_.Height(); ++y) screen.push_back(console_.RowText(y));
      console_.PushKey(key_);
    }
  }
  std::vector<std::string> screen;

 private:
  MemoryConsole& console_;
  uint16_t key_;
};

TEST(AboutBoxTest, ShowsTitleCentredLinesAndOkAndClosesOnEnterOrEsc) {
  for (uint16_t key : {kb::kEnter, kb::kEsc}) {
    MemoryConsole console;
    ResetProgramState();
    SetConsole(&console);
    {
      // The inner scope ends the application before the program state is reset and before the
      // console it refers to goes away.
      AboutApp app(console, key);
      ShowAboutBox();
      ASSERT_FALSE(app.screen.empty());
      std::string all;
      for (const std::string& row : app.screen) all += row + "\n";
      EXPECT_NE(all.find(" Info "), std::string::npos) << all;
      EXPECT_NE(all.find("OK"), std::string::npos) << all;
      for (const std::string text : {"Kavelo V.1.21", "CD - Verwaltung"}) {
        bool found = false;
        for (const std::string& row : app.screen) {
          std::size_t at = row.find(text);
          if (at == std::string::npos) continue;
          found = true;
          // The nearest frame bytes on either side of the text bound the inside of the box. With
          // edges at columns 10 and 41 and the 13 characters of "Kavelo V.1.21" at 19, 8 columns
          // lie before and 9 after; an odd remainder cannot be split evenly, hence the tolerance
          // of 1.
          std::size_t left = row.rfind('\xBA', at);
          std::size_t right = row.find('\xBA', at);
          ASSERT_NE(left, std::string::npos) << row;
          ASSERT_NE(right, std::string::npos) << row;
          long before = static_cast<long>(at - left - 1);
          long after = static_cast<long>(right - at - text.size());
          EXPECT_LE(std::labs(before - after), 1) << row;
        }
        EXPECT_TRUE(found) << text << "\n" << all;
      }
      // An empty queue shows that the box itself took the key.
      EXPECT_EQ(console.PendingEvents(), 0u);
    }
    ResetProgramState();
  }
}

}  // namespace
}  // namespace kavelo
