// The terminal driver on a real terminal: console-check in tmux.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e_texts.h"
#include "platform/attribute_map.h"
#include "tmux_session.h"

namespace kavelo::e2e {
namespace {

// START_CONSOLE_CHECK waits for this text, so no test sends input or reads cells before the first
// screen is drawn.
constexpr const char* kTitle = "Konsolenprüfung";
// Rows and columns count from 0, as Row and StyledRow take them.
constexpr int kForegroundRow = 6;
constexpr int kBackgroundRow = 7;
constexpr int kBlinkRow = 8;
// The colour samples are one cell wide and lie side by side from here: 16 foregrounds fill columns
// 13 to 28, 8 backgrounds fill columns 13 to 20.
constexpr int kSwatchColumn = 13;

// Sets just the program and the terminal type. The tests count on the remaining defaults giving a
// window of 80x25, which the size line on row 12 confirms.
TmuxOptions ConsoleCheck(std::string term = "tmux-256color") {
  TmuxOptions o;
  o.binary = TmuxSession::BuildPath("console-check");
  o.term = std::move(term);
  return o;
}

// Holds no session: each test creates its own through START_CONSOLE_CHECK, since the terminal type
// varies. That has to be a macro, because a failed ASSERT must return from the test body itself.
class ConsoleCheckTest : public ::testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running, so a machine without tmux reports skipped
  // tests and not failed ones.
  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux fehlt";
  }
};

// Starts console-check and waits for its first screen.
#define START_CONSOLE_CHECK(session, options) \
  TmuxSession session(options);               \
  ASSERT_TRUE(session.Started());             \
  ASSERT_TRUE(session.WaitForText(kTitle)) << session.Screen()

// The program gave the terminal back: normal screen, cursor shown, no mouse reports, and the
// modes of a shell (line editing and echo).
void ExpectTerminalGivenBack(TmuxSession& s) {
  // The end marker must be on the screen before the modes are read. If it never comes, the ASSERT
  // leaves just this helper, and the calling test goes on with its next check.
  ASSERT_TRUE(s.WaitForText(TmuxSession::kEndMarker)) << s.Screen();
  EXPECT_EQ(s.PaneFormat("#{alternate_on}"), "0");
  EXPECT_EQ(s.PaneFormat("#{cursor_flag}"), "1");
  EXPECT_EQ(s.PaneFormat("#{mouse_any_flag}"), "0");
  EXPECT_EQ(s.PaneFormat("#{mouse_sgr_flag}"), "0");
  // The space in front lets the first word match as well. Searching with a leading space keeps a
  // switched off mode such as "-icanon" from matching, and the space after "echo" keeps out longer
  // names such as "echoe".
  std::string modes = " " + s.TerminalModesAfterExit();
  EXPECT_NE(modes.find(" icanon"), std::string::npos) << modes;
  EXPECT_NE(modes.find(" echo "), std::string::npos) << modes;
  EXPECT_NE(modes.find(" icrnl"), std::string::npos) << modes;
}

// Compares the whole file, so a missing file, a missing line or further text all fail.
void ExpectExitChainRan(TmuxSession& s) {
  EXPECT_EQ(ReadAll(s.WorkDir() + "/exit-chain.txt"), "Exit-Kette gelaufen\n");
}

TEST_F(ConsoleCheckTest, ShowsBoxDrawingUmlautsAndGlyphs) {
  START_CONSOLE_CHECK(s, ConsoleCheck());
  EXPECT_EQ(s.Row(2), "Rahmen: ┌─┬─┐ ├─┼─┤ └─┴─┘ ╔═╦═╗ ╚═╩═╝ │ ║ ░▒▓█");
  EXPECT_EQ(s.Row(3), "Umlaute: äöüÄÖÜß  Menü: ≡");
  EXPECT_EQ(s.Row(4), "Glyphen: ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂");
  EXPECT_EQ(s.Row(12), "Größe: 80x25");
}

TEST_F(ConsoleCheckTest, SixteenColoursWhereTheTerminalHasThem) {
  // AnsiOfBios gets just the three colour bits, and brightness is added as 8: colour 9 is expected
  // as AnsiOfBios(1) + 8. Bold must stay off, since this terminal has bright colours of its own.
  START_CONSOLE_CHECK(s, ConsoleCheck("tmux-256color"));
  std::vector<StyledCell> fg = s.StyledRow(kForegroundRow);
  ASSERT_GE(fg.size(), static_cast<std::size_t>(kSwatchColumn + 16));
  for (int c = 0; c < 16; ++c) {
    const StyledCell& cell = fg[static_cast<std::size_t>(kSwatchColumn + c)];
    EXPECT_EQ(cell.fg, AnsiOfBios(c & 7) + (c >= 8 ? 8 : 0)) << c;
    EXPECT_EQ(cell.bg, 0) << c;
    EXPECT_FALSE(cell.bold) << c;
  }
  std::vector<StyledCell> bg = s.StyledRow(kBackgroundRow);
  ASSERT_GE(bg.size(), static_cast<std::size_t>(kSwatchColumn + 8));
  for (int c = 0; c < 8; ++c) {
    const StyledCell& cell = bg[static_cast<std::size_t>(kSwatchColumn + c)];
    EXPECT_EQ(cell.bg, AnsiOfBios(c)) << c;
    EXPECT_EQ(cell.fg, 15) << c;
  }
  std::vector<StyledCell> blink = s.StyledRow(kBlinkRow);
  // Column 20 is the last cell read in this row, so 21 cells are needed.
  ASSERT_GE(blink.size(), 21u);
  EXPECT_TRUE(blink[kSwatchColumn].blink);
  EXPECT_EQ(blink[kSwatchColumn].fg, 11);
  EXPECT_FALSE(blink[20].blink);
  EXPECT_EQ(blink[20].fg, 11);
}

TEST_F(ConsoleCheckTest, BoldForBrightOnEightColours) {
  // With eight colours, brightness can only show as bold: colour 12 is expected as AnsiOfBios(4)
  // with bold set, where the test above expects 8 more and no bold.
  START_CONSOLE_CHECK(s, ConsoleCheck("screen"));
  std::vector<StyledCell> fg = s.StyledRow(kForegroundRow);
  ASSERT_GE(fg.size(), static_cast<std::size_t>(kSwatchColumn + 16));
  for (int c = 0; c < 16; ++c) {
    const StyledCell& cell = fg[static_cast<std::size_t>(kSwatchColumn + c)];
    // Light grey on black is the terminal's own pair: its default colours.
    if ((c & 7) == 7) {
      // Holds for colours 7 and 15; -1 stands for the terminal's default colour.
      EXPECT_TRUE(cell.fg == 7 || cell.fg == -1) << c;
    } else {
      EXPECT_EQ(cell.fg, AnsiOfBios(c & 7)) << c;
    }
    EXPECT_EQ(cell.bold, c >= 8) << c;
  }
  std::vector<StyledCell> blink = s.StyledRow(kBlinkRow);
  ASSERT_GE(blink.size(), 21u);
  EXPECT_TRUE(blink[kSwatchColumn].blink);
  EXPECT_TRUE(blink[kSwatchColumn].bold);
  EXPECT_FALSE(blink[20].blink);
}

// The high byte is the PC scan code and the low byte the character: Enter is 1C and 0D, "a" is 1E
// and 61, and F1 has no character, so 00. Keep the codes in the table distinct, or a wait could be
// met by text still on the screen from an earlier key.
TEST_F(ConsoleCheckTest, ReportsKeyCodes) {
  START_CONSOLE_CHECK(s, ConsoleCheck());
  struct Case {
    std::vector<std::string> keys;
    const char* code;
  } cases[] = {
      {{"F1"}, "3B00"},    {{"F2"}, "3C00"},     {{"F3"}, "3D00"},     {{"F5"}, "3F00"},
      {{"F7"}, "4100"},    {{"F10"}, "4400"},    {{"M-x"}, "2D00"},    {{"Up"}, "4800"},
      {{"Down"}, "5000"},  {{"Home"}, "4700"},   {{"End"}, "4F00"},    {{"PPage"}, "4900"},
      {{"NPage"}, "5100"}, {{"Enter"}, "1C0D"},  {{"Escape"}, "011B"}, {{"Tab"}, "0F09"},
      {{"BTab"}, "0F00"},  {{"S-F1"}, "5400"},   {{"C-Left"}, "7300"}, {{"DC"}, "5300"},
      {{"C-a"}, "1E01"},   {{"BSpace"}, "0E08"}, {{"a"}, "1E61"},      {{"F12"}, "8600"},
  };
  for (const auto& c : cases) {
    s.SendKeys(c.keys);
    EXPECT_TRUE(s.WaitForText(std::string("Taste: 0x") + c.code)) << c.keys[0] << "\n"
                                                                  << s.Screen();
  }
}

// Typed characters outside ASCII carry scan code 00 and their code page 437 byte, so "ä" gives
// 0084.
TEST_F(ConsoleCheckTest, TypedUmlautsArriveInCodePage437) {
  START_CONSOLE_CHECK(s, ConsoleCheck());
  struct Case {
    const char* text;
    const char* code;
  } cases[] = {{"ä", "0084"}, {"ö", "0094"}, {"ü", "0081"}, {"ß", "00E1"}};
  for (const auto& c : cases) {
    s.SendText(c.text);
    EXPECT_TRUE(s.WaitForText(std::string("Taste: 0x") + c.code)) << c.text;
  }
  // The euro sign has no code page 437 form: it is dropped, what follows arrives.
  s.SendText("€b");
  // 30 is the scan code of "b" and 62 its character.
  EXPECT_TRUE(s.WaitForText("Taste: 0x3062"));
}

TEST_F(ConsoleCheckTest, ReportsMouseClicksWithTheirCells) {
  START_CONSOLE_CHECK(s, ConsoleCheck());
  // The program shows cells counted from 0, while the reports on the wire count from 1: the raw
  // "31;11" further down appears as 30,10.
  s.SendSgrMouse(0, 10, 5, false);
  EXPECT_TRUE(s.WaitForText("Klick: Taste 01 bei 10,5 einfach")) << s.Screen();
  s.SendSgrMouse(32, 12, 5, false);  // a move while held (motion bit 32)
  EXPECT_TRUE(s.WaitForText("Maus: gezogen Tasten 01 bei 12,5")) << s.Screen();
  s.SendSgrMouse(0, 12, 5, true);
  EXPECT_TRUE(s.WaitForText("Maus: losgelassen Tasten 00 bei 12,5")) << s.Screen();
  // The right button, twice at one cell: a double click.
  s.SendBytes("\x1b[<2;31;11M\x1b[<2;31;11m\x1b[<2;31;11M\x1b[<2;31;11m");
  // All four reports go out in one string, so the two clicks follow each other closely enough to
  // count as a double click.
  EXPECT_TRUE(s.WaitForText("Klick: Taste 02 bei 30,10 doppelt")) << s.Screen();
  // Button 65 is the wheel turned down, shown as +1 with no button held.
  s.SendSgrMouse(65, 4, 4, false);
  EXPECT_TRUE(s.WaitForText("Maus: Rad Tasten 00 bei 4,4 +1")) << s.Screen();
  // The legacy report: button, column and row as bytes offset by 32.
  s.SendBytes(std::string("\x1b[M") + char(32 + 0) + char(32 + 8) + char(32 + 3));
  // Column byte 32 + 8 means column 8 counted from 1, so 7; row byte 32 + 3 gives 2.
  EXPECT_TRUE(s.WaitForText("Klick: Taste 01 bei 7,2 einfach")) << s.Screen();
  // In the legacy form button value 3 means a release and doesn't say which button it was.
  s.SendBytes(std::string("\x1b[M") + char(32 + 3) + char(32 + 8) + char(32 + 3));
  EXPECT_TRUE(s.WaitForText("Maus: losgelassen Tasten 00 bei 7,2")) << s.Screen();
}

// Nothing is sent between press and release, so the repeat has to come from the program's own
// timing and not from a terminal report.
TEST_F(ConsoleCheckTest, HeldButtonRepeats) {
  START_CONSOLE_CHECK(s, ConsoleCheck());
  s.SendSgrMouse(0, 20, 8, false);
  EXPECT_TRUE(s.WaitForText("Maus: wiederholt Tasten 01 bei 20,8")) << s.Screen();
  s.SendSgrMouse(0, 20, 8, true);
  EXPECT_TRUE(s.WaitForText("Maus: losgelassen")) << s.Screen();
}

// A legacy report holds a column in one byte, so it ends at 255 - 32 = 223; column 240 can only
// arrive in the SGR form. The window must be widened first, and the wait makes sure the program
// knows the new width before the click.
TEST_F(ConsoleCheckTest, MouseBeyondColumn223) {
  START_CONSOLE_CHECK(s, ConsoleCheck());
  s.Resize(260, 30);
  ASSERT_TRUE(s.WaitForText("Größe: 260x30")) << s.Screen();
  s.SendSgrMouse(0, 240, 20, false);
  EXPECT_TRUE(s.WaitForText("Klick: Taste 01 bei 240,20 einfach")) << s.Screen();
}

TEST_F(ConsoleCheckTest, ResizeArrivesWithTheNewSize) {
  START_CONSOLE_CHECK(s, ConsoleCheck());
  s.Resize(100, 30);
  EXPECT_TRUE(s.WaitForText("Größe: 100x30")) << s.Screen();
  EXPECT_EQ(s.PaneFormat("#{pane_width}x#{pane_height}"), "100x30");
}

TEST_F(ConsoleCheckTest, SmallTerminalGetsAMessageUntilItIsLargeEnough) {
  START_CONSOLE_CHECK(s, ConsoleCheck());
  s.Resize(70, 20);
  EXPECT_TRUE(s.WaitForText("Das Terminal ist zu klein: 70 x 20 Zeichen.")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("Kavelo braucht mindestens 80 x 24 Zeichen."));
  s.Resize(90, 25);
  EXPECT_TRUE(s.WaitForText("Größe: 90x25")) << s.Screen();
  // The dash shows that no key was reported: the size changes must not arrive as key codes.
  EXPECT_TRUE(s.WaitForText("Taste: -"));
}

TEST_F(ConsoleCheckTest, EachSmallSizeGetsItsOwnMessageFittedToTheWidth) {
  START_CONSOLE_CHECK(s, ConsoleCheck());
  s.Resize(70, 20);
  ASSERT_TRUE(s.WaitForText("Das Terminal ist zu klein: 70 x 20 Zeichen.")) << s.Screen();
  // Here the height is enough and the width is one column short, so the width alone must bring up
  // the message.
  s.Resize(79, 25);
  EXPECT_TRUE(s.WaitForText("Das Terminal ist zu klein: 79 x 25 Zeichen.")) << s.Screen();
  s.Resize(40, 12);
  // The full sentence has 43 characters and can't fit in 40 columns, so only its beginning is
  // looked for on one row.
  EXPECT_TRUE(s.WaitForText("Das Terminal ist zu klein: 40 x 12")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("beendet das Programm.")) << s.Screen();
  for (int y = 0; y < 12; ++y) {
    std::string row = s.Row(y);
    std::size_t cells = 0;
    // Counts characters, not bytes: UTF-8 continuation bytes have the top bits 10 and are left
    // out, so "ß" with its two bytes counts once.
    for (unsigned char c : row) cells += (c & 0xC0) != 0x80;
    EXPECT_LT(cells, 40u) << "a full row was cut: " << row;
  }
  s.Resize(80, 25);
  EXPECT_TRUE(s.WaitForText("Größe: 80x25")) << s.Screen();
}

TEST_F(ConsoleCheckTest, NormalEndRunsTheExitChain) {
  START_CONSOLE_CHECK(s, ConsoleCheck());
  s.SendKeys({"C-q"});
  EXPECT_EQ(s.WaitExit(), 0);
  ExpectTerminalGivenBack(s);
  ExpectExitChainRan(s);
}

TEST_F(ConsoleCheckTest, ExitWithACodeRunsTheExitChain) {
  START_CONSOLE_CHECK(s, ConsoleCheck());
  s.SendKeys({"C-e"});
  EXPECT_EQ(s.WaitExit(), 3);
  ExpectTerminalGivenBack(s);
  ExpectExitChainRan(s);
}

// An uncaught exception ends in abort, hence 128 + 6 = 134. The message is looked for after the
// normal screen is back, so it must not vanish with the alternate screen.
TEST_F(ConsoleCheckTest, UncaughtExceptionGivesTheTerminalBack) {
  START_CONSOLE_CHECK(s, ConsoleCheck());
  s.SendKeys({"C-t"});
  EXPECT_EQ(s.WaitExit(), 128 + SIGABRT);
  ExpectTerminalGivenBack(s);
  ExpectExitChainRan(s);
  EXPECT_TRUE(s.WaitForText("Programmabbruch: unerwarteter Fehler: Ausnahme auf Wunsch"));
}

class ConsoleCheckSignalTest : public ConsoleCheckTest,
                               public ::testing::WithParamInterface<int> {};

// The exit code follows the shell's convention of 128 plus the signal number, so SIGTERM gives 143
// and SIGINT 130.
TEST_P(ConsoleCheckSignalTest, SignalRunsTheExitChainAndGivesTheTerminalBack) {
  START_CONSOLE_CHECK(s, ConsoleCheck());
  ASSERT_TRUE(s.Signal(GetParam()));
  EXPECT_EQ(s.WaitExit(), 128 + GetParam());
  ExpectTerminalGivenBack(s);
  ExpectExitChainRan(s);
}

INSTANTIATE_TEST_SUITE_P(EndSignals, ConsoleCheckSignalTest,
                         ::testing::Values(SIGHUP, SIGTERM, SIGINT, SIGQUIT));

// Checks the exit code and the terminal, but not the exit chain's file, unlike the signals above.
TEST_F(ConsoleCheckTest, FatalSignalGivesTheTerminalBack) {
  START_CONSOLE_CHECK(s, ConsoleCheck());
  ASSERT_TRUE(s.Signal(SIGSEGV));
  EXPECT_EQ(s.WaitExit(), 128 + SIGSEGV);
  ExpectTerminalGivenBack(s);
}

}  // namespace
}  // namespace kavelo::e2e
