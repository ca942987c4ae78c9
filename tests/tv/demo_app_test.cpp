// The demo application on the in-memory screen: what the menu bar, the status line, a
// window, the clock and the heap view draw, and how keys and the mouse work the menus and
// the status line.

#include "programs/tv-demo/demo_app.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "script_console.h"

namespace kavelo {
namespace {

using demo::TDemoApp;
using testing::ConsoleScope;
using testing::ScriptConsole;

// Attributes of the standard application palette.
constexpr uint8_t kDesktop = 0x71;
constexpr uint8_t kMenuNormal = 0x70;
constexpr uint8_t kMenuDisabled = 0x78;
constexpr uint8_t kMenuShortcut = 0x74;
constexpr uint8_t kMenuSelected = 0x20;
constexpr uint8_t kMenuSelectedDisabled = 0x28;
constexpr uint8_t kMenuSelectedShortcut = 0x24;
constexpr uint8_t kBlueFrameActive = 0x1F;
constexpr uint8_t kBlueFrameIcon = 0x1A;
constexpr uint8_t kBlueText = 0x1E;
constexpr uint8_t kShadow = 0x08;

constexpr int kStatusRow = 24;
constexpr int kCommandRow = 4;  // the window's "Befehl:" line

std::string Trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

class DemoAppTest : public ::testing::Test {
 protected:
  // Runs the demo application over the script, then ends it with Alt-X.
  void Run() {
    ConsoleScope scope(console);
    TDemoApp app([this] { return time; }, [this] { return heap; });
    this->app = &app;
    app.Run();
    this->app = nullptr;
  }
  std::string Row(int y) { return Trim(console.RowText(y)); }
  std::string CommandLine() { return Trim(console.RowText(kCommandRow, 7, 44)); }

  ScriptConsole console;
  TimeOfDay time{12, 34, 56};
  std::size_t heap = 123456;
  TDemoApp* app = nullptr;
};

TEST_F(DemoAppTest, DrawsMenuBarStatusLineWindowClockAndHeap) {
  console.Then([&] {
    // Menu bar: titles, hot letters in the shortcut colour; the clock in the last 9 columns.
    EXPECT_EQ(console.RowText(0, 0, 24), "  \xF0  Datei  Bearbeiten  ");
    EXPECT_EQ(console.AttrAt(0, 0), kMenuNormal);
    EXPECT_EQ(console.AttrAt(2, 0), kMenuShortcut);
    EXPECT_EQ(console.AttrAt(5, 0), kMenuShortcut);
    EXPECT_EQ(console.AttrAt(6, 0), kMenuNormal);
    EXPECT_EQ(console.RowText(0, 71, 80), " 12:34:56");
    EXPECT_EQ(console.AttrAt(75, 0), kMenuNormal);
    // Status line: keys with their hot part highlighted, the heap right-aligned in 70-78.
    EXPECT_EQ(console.RowText(kStatusRow, 0, 53),
              " F1 Hilfe  F5 Neu  F7 Kopieren  F10 Men\x81  Alt-X Ende ");
    EXPECT_EQ(console.AttrAt(1, kStatusRow), kMenuShortcut);
    EXPECT_EQ(console.AttrAt(3, kStatusRow), kMenuNormal);
    EXPECT_EQ(console.RowText(kStatusRow, 70, 80), "   123456 ");
    // Desktop pattern and the active window with close icon, title, number and zoom icon.
    EXPECT_EQ(console.RowText(1, 0, 3), "\xB0\xB0\xB0");
    EXPECT_EQ(console.AttrAt(0, 1), kDesktop);
    EXPECT_EQ(console.RowText(3, 5, 45),
              "\xC9\xCD[\xFE]\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD Fenster \xCD\xCD\xCD\xCD\xCD"
              "\xCD\xCD\xCD\xCD"
              "1\xCD\xCD[\x18]\xCD\xBB");
    EXPECT_EQ(console.AttrAt(5, 3), kBlueFrameActive);
    EXPECT_EQ(console.AttrAt(8, 3), kBlueFrameIcon);
    EXPECT_EQ(CommandLine(), "Befehl: 0");
    EXPECT_EQ(console.AttrAt(7, kCommandRow), kBlueText);
    // The shadow: two columns at the right, one row below, the pattern kept.
    EXPECT_EQ(console.AttrAt(45, 4), kShadow);
    EXPECT_EQ(console.AttrAt(46, 12), kShadow);
    EXPECT_EQ(console.CellAt(46, 12).ch, 0xB0);
    EXPECT_EQ(console.AttrAt(7, 13), kShadow);
    EXPECT_EQ(console.AttrAt(6, 13), kDesktop);
    EXPECT_EQ(console.AttrAt(45, 3), kDesktop);
  });
  Run();
}

TEST_F(DemoAppTest, AltHotLetterOpensMenuAndStatusLineShowsHintOfHighlightedItem) {
  console.Key(kb::AltLetter('D'));
  console.Then([&] {
    EXPECT_EQ(console.RowText(1, 4, 19),
              "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(console.RowText(2, 4, 19), "\xB3 Neu      F5 \xB3");
    EXPECT_EQ(console.RowText(3, 4, 19),
              "\xB3 \x99"
              "ffnen   F3 \xB3");
    EXPECT_EQ(console.AttrAt(7, 2), kMenuSelected);
    EXPECT_EQ(console.AttrAt(6, 2), kMenuSelectedShortcut);
    EXPECT_EQ(console.AttrAt(6, 3), kMenuNormal);
    EXPECT_EQ(console.AttrAt(7, 3), kMenuShortcut);
    EXPECT_EQ(console.AttrAt(5, 0), kMenuSelectedShortcut);
    EXPECT_EQ(Row(kStatusRow).substr(0, 32), " Alt-X Ende \xB3 Neue Datei anlegen");
  });
  console.Key(kb::kDown);
  console.Then([&] {
    EXPECT_EQ(console.AttrAt(7, 2), kMenuNormal);
    EXPECT_EQ(console.AttrAt(6, 3), kMenuSelected);
    EXPECT_EQ(console.RowText(kStatusRow, 0, 27),
              " Alt-X Ende \xB3 Datei \x94"
              "ffnen ");
  });
  console.Key(kb::kEnter);
  console.Then([&] {
    EXPECT_EQ(CommandLine(), "Befehl: 106");
    EXPECT_EQ(console.RowText(2, 4, 8), "\xB0\xB0\xB0\xB0");
    EXPECT_EQ(console.RowText(kStatusRow, 0, 10), " F1 Hilfe ");
  });
  Run();
}

struct KeyCase {
  const char* name;
  std::vector<uint16_t> keys;
  const char* expected;
};

class DemoKeysTest : public DemoAppTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DemoKeysTest, KeyboardWorksTheMenus) {
  for (uint16_t key : GetParam().keys) console.Key(key);
  console.Key(kb::kEsc);
  console.Key(kb::kEsc);
  console.Then([&] { EXPECT_EQ(CommandLine(), GetParam().expected); });
  Run();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DemoKeysTest,
    ::testing::Values(
        KeyCase{"EnterChoosesTheFirstItem", {kb::AltLetter('D'), kb::kEnter}, "Befehl: 105"},
        KeyCase{"LetterThatIsNoHotLetter", {kb::AltLetter('D'), 'o'}, "Befehl: 0"},
        KeyCase{"HotLetterAfterTheUmlaut", {kb::AltLetter('D'), 'f'}, "Befehl: 106"},
        KeyCase{"SubMenuByHotLetters", {kb::AltLetter('D'), 'w', 'z'}, "Befehl: 111"},
        KeyCase{"SubMenuByRightAndEnter",
                {kb::AltLetter('D'), kb::kDown, kb::kDown, kb::kRight, kb::kEnter},
                "Befehl: 110"},
        KeyCase{"UpWrapsToTheLastItem", {kb::AltLetter('B'), kb::kUp, kb::kEnter}, "Befehl: 108"},
        KeyCase{"F10OpensTheFirstMenu", {kb::kF10, kb::kEnter}, "Befehl: 102"},
        KeyCase{"RightMovesToTheNextMenu", {kb::kF10, kb::kRight, kb::kEnter}, "Befehl: 105"},
        KeyCase{"LeftWrapsToTheLastMenu", {kb::kF10, kb::kLeft, kb::kEnter}, "Befehl: 107"},
        KeyCase{"AltSpaceOpensTheSystemMenu", {kb::kAltSpace, kb::kEnter}, "Befehl: 102"},
        KeyCase{"EscTwiceLeavesThenTheShortcutWorks",
                {kb::AltLetter('D'), kb::kEsc, kb::kEsc, kb::kF3},
                "Befehl: 106"},
        KeyCase{"EscThenDownOpensABoxAgain",
                {kb::AltLetter('D'), kb::kEsc, kb::kRight, kb::kDown, kb::kEnter},
                "Befehl: 107"},
        KeyCase{"ShortcutKeyInsideAnOpenMenu", {kb::AltLetter('B'), kb::kF3}, "Befehl: 106"},
        KeyCase{"AltLetterInsideABoxOpensAnotherMenu",
                {kb::AltLetter('D'), kb::AltLetter('B'), kb::kEnter},
                "Befehl: 107"},
        KeyCase{"MenuShortcutWithoutStatusKey", {kb::kF3}, "Befehl: 106"},
        KeyCase{"StatusKey", {kb::kF5}, "Befehl: 105"},
        KeyCase{"StatusKeyF1SendsHelp", {kb::kF1}, "Befehl: 9"}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(DemoAppTest, MouseWorksMenusAndStatusLine) {
  // A click on a title opens its box and keeps it open; a click on an item chooses it.
  console.Click(6, 0);
  console.Then([&] { EXPECT_EQ(console.RowText(2, 4, 19), "\xB3 Neu      F5 \xB3"); });
  console.Click(8, 3);
  console.Then([&] {
    EXPECT_EQ(CommandLine(), "Befehl: 106");
    EXPECT_EQ(console.RowText(2, 4, 8), "\xB0\xB0\xB0\xB0");
  });
  // Pressing on a title, dragging down to an item and releasing chooses it.
  console.Down(13, 0);
  console.Move(14, 1);
  console.Move(14, 2);
  console.Up(14, 2);
  console.Then([&] { EXPECT_EQ(CommandLine(), "Befehl: 107"); });
  // Dragging along the bar switches the box.
  console.Down(6, 0);
  console.Move(13, 0);
  console.Then([&] {
    EXPECT_EQ(console.RowText(2, 11, 16), "\xB3 Kop");
    EXPECT_NE(console.RowText(3, 4, 8),
              "\xB3 \x99"
              "f");
  });
  console.Up(13, 0);
  console.Click(60, 15);  // outside: closes the menu
  console.Then([&] {
    EXPECT_EQ(console.RowText(2, 11, 16), "\xB0\xB0\xB0\xB0\xB0");
    EXPECT_EQ(console.AttrAt(12, 0), kMenuShortcut);
  });
  // A click on a status key sends its command.
  console.Click(12, kStatusRow);
  console.Then([&] { EXPECT_EQ(CommandLine(), "Befehl: 105"); });
  console.Click(22, kStatusRow);
  console.Then([&] { EXPECT_EQ(CommandLine(), "Befehl: 107"); });
  Run();
}

TEST_F(DemoAppTest, DisabledCommandsDrawDisabledDoNothingAndComeBack) {
  // "Umschalten" disables cmCopy: the status key redraws at once in the disabled colour.
  console.Key(kb::AltLetter('B'));
  console.Key('u');
  console.Then([&] {
    EXPECT_EQ(CommandLine(), "Befehl: 108");
    EXPECT_EQ(console.AttrAt(20, kStatusRow), kMenuDisabled);
    EXPECT_EQ(console.AttrAt(21, kStatusRow), kMenuDisabled);
  });
  console.Key(kb::kF7);
  console.Click(22, kStatusRow);
  console.Then([&] { EXPECT_EQ(CommandLine(), "Befehl: 108"); });
  // In the menu the item shows disabled, also when highlighted; Enter and its hot letter
  // do nothing.
  console.Key(kb::AltLetter('B'));
  console.Then([&] {
    EXPECT_EQ(console.AttrAt(13, 2), kMenuSelectedDisabled);
    EXPECT_EQ(console.AttrAt(14, 2), kMenuSelectedDisabled);
  });
  console.Key(kb::kEnter);
  console.Key('k');
  console.Key(kb::kDown);
  console.Then([&] { EXPECT_EQ(console.AttrAt(13, 2), kMenuDisabled); });
  console.Key(kb::kEnter);  // "Umschalten" enables cmCopy again
  console.Then([&] {
    EXPECT_EQ(CommandLine(), "Befehl: 108");
    EXPECT_EQ(console.AttrAt(20, kStatusRow), kMenuShortcut);
    EXPECT_EQ(console.AttrAt(21, kStatusRow), kMenuNormal);
  });
  console.Key(kb::kF7);
  console.Then([&] { EXPECT_EQ(CommandLine(), "Befehl: 107"); });
  console.Key(kb::AltLetter('B'));
  console.Then([&] {
    EXPECT_EQ(console.AttrAt(13, 2), kMenuSelectedShortcut);
    EXPECT_EQ(console.AttrAt(14, 2), kMenuSelected);
  });
  console.Key(kb::kEsc);
  console.Key(kb::kEsc);
  Run();
}

TEST_F(DemoAppTest, ClockAndHeapRedrawFromIdleWhenTheyChange) {
  console.Then([&] {
    time = {12, 34, 57};
    heap = 99;
  });
  console.NoEvent();
  console.Then([&] {
    EXPECT_EQ(console.RowText(0, 71, 80), " 12:34:57");
    EXPECT_EQ(console.RowText(kStatusRow, 70, 79), "       99");
    heap = 12345678901;
    time = {9, 5, 0};
  });
  console.NoEvent();
  console.Then([&] {
    EXPECT_EQ(console.RowText(0, 71, 80), " 09:05:00");
    EXPECT_EQ(console.RowText(kStatusRow, 70, 79), "999999999");
  });
  Run();
}

TEST_F(DemoAppTest, ClockDoesNotDrawWhileTheSecondStays) {
  int flushesBefore = 0;
  console.Then([&] {
    console.Write(72, 0, nullptr, 0);
    const Cell marker{'X', 0x07};
    console.Write(72, 0, &marker, 1);
    flushesBefore = console.Flushes();
  });
  console.NoEvent();
  console.Then([&] {
    EXPECT_GT(console.Flushes(), flushesBefore);
    EXPECT_EQ(console.CellAt(72, 0).ch, 'X');
    time.second = 58;
  });
  console.NoEvent();
  console.Then([&] { EXPECT_EQ(console.RowText(0, 71, 80), " 12:34:58"); });
  Run();
}

}  // namespace
}  // namespace kavelo
