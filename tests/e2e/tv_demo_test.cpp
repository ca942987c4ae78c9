// The window system on a real terminal: the tv-demo application in tmux, worked with the
// keyboard and the mouse.

#include <gtest/gtest.h>

#include <string>

#include "tmux_session.h"

namespace kavelo::e2e {
namespace {

// Rows count from 0, so 24 is the last row of the default 25-row window; after a resize to 30 rows
// the same line is looked for on row 29.
constexpr int kStatusRow = 24;
constexpr std::size_t kClockColumn = 71;

// Characters of a UTF-8 text.
std::size_t CharCount(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text) {
    // Continuation bytes have the form 10xxxxxx and are skipped, so "≡" with its three bytes
    // counts as one character.
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

TmuxOptions Demo() {
  TmuxOptions o;
  o.binary = TmuxSession::BuildPath("tv-demo");
  return o;
}

class TvDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so no session is started without tmux.
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux fehlt";
  }
  static void Quit(TmuxSession& s) {
    s.SendKeys({"M-x"});
    EXPECT_EQ(s.WaitExit(), 0);
  }
};

// A macro because ASSERT_TRUE returns from the function it stands in, which must be the test body
// itself, and because the session has to live there. Waiting for "Befehl: 0" makes sure that the
// demo has drawn its screen before the first key is sent.
#define START_DEMO(session)       \
  TmuxSession session(Demo());    \
  ASSERT_TRUE(session.Started()); \
  ASSERT_TRUE(session.WaitForText("Befehl: 0")) << session.Screen()

TEST_F(TvDemoTest, AltHotLetterOpensAMenuArrowsMoveEnterChooses) {
  START_DEMO(s);
  // rfind with position 0 matches at the start of the row or not at all, so what follows the
  // prefix, such as the clock, does not matter.
  EXPECT_EQ(s.Row(0).rfind("  ≡  Datei  Bearbeiten  ", 0), 0u) << s.Row(0);
  EXPECT_EQ(s.Row(kStatusRow).rfind(" F1 Hilfe  F5 Neu  F7 Kopieren  F10 Menü  Alt-X Ende ", 0), 0u)
      << s.Row(kStatusRow);
  s.SendKeys({"M-d"});
  ASSERT_TRUE(s.WaitForText("│ Neu      F5 │")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("Alt-X Ende │ Neue Datei anlegen")) << s.Screen();
  s.SendKeys({"Down"});
  EXPECT_TRUE(s.WaitForText("Alt-X Ende │ Datei öffnen")) << s.Screen();
  s.SendKeys({"Enter"});
  EXPECT_TRUE(s.WaitForText("Befehl: 106")) << s.Screen();
  Quit(s);
}

TEST_F(TvDemoTest, F10OpensTheMenuEscClosesItShortcutsAndStatusKeysSendCommands) {
  START_DEMO(s);
  s.SendKeys({"F10"});
  ASSERT_TRUE(s.WaitForText("│ Über")) << s.Screen();
  s.SendKeys({"Right"});
  ASSERT_TRUE(s.WaitForText("│ Neu      F5 │")) << s.Screen();
  s.SendKeys({"Escape"});
  s.SendKeys({"Escape"});
  s.SendKeys({"F3"});
  EXPECT_TRUE(s.WaitForText("Befehl: 106")) << s.Screen();
  // Command 106 is already on the screen here, so this reading shows the state after F3, with the
  // menu box gone.
  EXPECT_EQ(s.Screen().find("│ Neu"), std::string::npos) << s.Screen();
  s.SendKeys({"F5"});
  EXPECT_TRUE(s.WaitForText("Befehl: 105")) << s.Screen();
  s.SendKeys({"M-b"});
  ASSERT_TRUE(s.WaitForText("Umschalten")) << s.Screen();
  s.SendKeys({"u"});
  EXPECT_TRUE(s.WaitForText("Befehl: 108")) << s.Screen();
  s.SendKeys({"F7"});  // cmCopy is disabled now
  s.SendKeys({"F5"});
  EXPECT_TRUE(s.WaitForText("Befehl: 105")) << s.Screen();
  Quit(s);
}

TEST_F(TvDemoTest, ClicksOnTitlesItemsAndStatusKeysSendCommands) {
  START_DEMO(s);
  // Clicks take 0-based cells, counted in characters: "Datei" begins at column 5 of the menu bar,
  // so 6 hits its second letter. The box's frame is on row 1 and its items start on row 2, which
  // puts "Öffnen" on row 3.
  s.Click(6, 0);  // "Datei"
  ASSERT_TRUE(s.WaitForText("│ Öffnen   F3 │")) << s.Screen();
  s.Click(8, 3);  // "Öffnen"
  EXPECT_TRUE(s.WaitForText("Befehl: 106")) << s.Screen();
  s.Click(13, 0);  // "Bearbeiten"
  ASSERT_TRUE(s.WaitForText("│ Kopieren")) << s.Screen();
  s.Click(14, 2);  // "Kopieren"
  EXPECT_TRUE(s.WaitForText("Befehl: 107")) << s.Screen();
  s.Click(12, kStatusRow);  // "F5 Neu"
  EXPECT_TRUE(s.WaitForText("Befehl: 105")) << s.Screen();
  s.Click(48, kStatusRow);  // "Alt-X Ende"
  EXPECT_EQ(s.WaitExit(), 0);
}

TEST_F(TvDemoTest, TheClockTicksWithoutAKeyPressed) {
  START_DEMO(s);
  // Row drops trailing blanks, so the clock is the end of the row. Its eight characters are ASCII,
  // so cutting eight bytes cannot split a UTF-8 character.
  const std::string first = s.Row(0).substr(s.Row(0).size() - 8);
  ASSERT_EQ(first.size(), 8u);
  EXPECT_EQ(first[2], ':');
  EXPECT_TRUE(PollUntil(TmuxSession::kDefaultTimeoutMs, [&] {
    const std::string row = s.Row(0);
    // The length check comes first: a row caught without the clock could be shorter than 8 bytes,
    // and size() - 8 would wrap around.
    return CharCount(row) > kClockColumn && row.substr(row.size() - 8) != first;
  })) << s.Row(0);
  Quit(s);
}

TEST_F(TvDemoTest, ResizeMovesTheStatusLineToTheNewLastRow) {
  START_DEMO(s);
  s.Resize(100, 30);
  EXPECT_TRUE(s.WaitForText("Befehl: 0")) << s.Screen();
  // The program redraws some time after the resize, so the new last row is polled for rather than
  // read once.
  EXPECT_TRUE(PollUntil(TmuxSession::kDefaultTimeoutMs, [&] {
    return s.Row(29).rfind(" F1 Hilfe", 0) == 0;
  })) << s.Screen();
  EXPECT_EQ(CharCount(s.Row(0)), 100u) << s.Row(0);  // the clock moved to the right edge
  Quit(s);
}

}  // namespace
}  // namespace kavelo::e2e
