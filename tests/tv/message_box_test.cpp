/*
 * Runs MessageBox on the in-memory console and checks what it returns and what it draws. The call
 * is modal, so each test queues its keys or mouse events first and then lets the box consume them.
 * What is on screen while the box is open is caught from the console's wait hook, or from the text
 * of the exception thrown when input runs out.
 */
#include "tv/message_box.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "control_fixture.h"
#include "platform/cp437.h"

namespace kavelo::testing {
namespace {

// The box is 40 by 9 and centred on the desktop (rows 1..23): screen columns 20..59, rows
// 8..16; the text from box row 2 (screen row 10), the buttons on box row 6 (screen row 14).
class MessageBoxTest : public ControlTest {
 protected:
  // The keys must be queued before the call, because MessageBox returns only once one of them has
  // closed the box.
  uint16_t Run(std::string_view text, uint16_t options, std::vector<uint16_t> keys) {
    for (uint16_t key : keys) console.PushKey(key);
    return MessageBox(text, options);
  }
};

TEST_F(MessageBoxTest, EveryKindAndButtonReturnsItsCommand) {
  struct Case {
    uint16_t options;
    std::vector<uint16_t> keys;
    uint16_t result;
  };
  // Esc yields cmCancel even where no Cancel button exists. Shift-Tab on the first button wraps to
  // the last, so Yes/No/Cancel gives cmCancel; with mfDefaultNo the focus starts on No, so the
  // same key gives cmYes.
  const std::vector<Case> cases = {
      {mfWarning | mfYesButton | mfNoButton, {kb::kEnter}, cmYes},
      {mfWarning | mfYesButton | mfNoButton, {'n'}, cmNo},
      {mfWarning | mfYesButton | mfNoButton, {kb::kTab, kb::kEnter}, cmNo},
      {mfWarning | mfYesButton | mfNoButton, {kb::kEsc}, cmCancel},
      {mfError | mfOKButton, {kb::kEnter}, cmOK},
      {mfError | mfOKButton | mfCancelButton, {kb::AltLetter('C')}, cmCancel},
      {mfError | mfOKButton | mfCancelButton, {'k'}, cmOK},
      {mfInformation | mfOKButton, {' '}, cmOK},
      {mfConfirmation | mfYesNoCancel, {kb::kShiftTab, kb::kEnter}, cmCancel},
      {mfConfirmation | mfYesNoCancel, {'j'}, cmYes},
      {mfConfirmation | mfYesNoCancel, {kb::AltLetter('N')}, cmNo},
      {mfConfirmation | mfYesButton | mfNoButton | mfDefaultNo, {kb::kEnter}, cmNo},
      {mfConfirmation | mfYesButton | mfNoButton | mfDefaultNo, {kb::kShiftTab, kb::kEnter}, cmYes},
      {mfConfirmation | mfYesButton | mfNoButton | mfDefaultNo, {'j'}, cmYes},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run("Frage", c.options, c.keys), c.result) << std::hex << c.options;
    // A key left over would be read by the next case's box and falsify its result.
    EXPECT_EQ(console.PendingEvents(), 0u);
  }
}

// A box whose key never comes ends the test within its patience, naming what was shown.
TEST_F(MessageBoxTest, ABoxThatNeverGetsItsKeyFailsWithTheScreen) {
  console.SetPatience(std::chrono::milliseconds(100));
  try {
    MessageBox("Wartet vergebens", mfError | mfOKButton);
    ADD_FAILURE() << "the box closed without a key";
  } catch (const ConsoleStarved& e) {
    EXPECT_NE(std::string(e.what()).find("Wartet vergebens"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("Fehler"), std::string::npos) << e.what();
  }
}

TEST_F(MessageBoxTest, TitleTextAndButtonsAreDrawnCentred) {
  struct Case {
    uint16_t options;
    std::string title;
  };
  const std::vector<Case> cases = {{mfWarning, "!"},
                                   {mfError, "Fehler"},
                                   {mfInformation, "Information"},
                                   {mfConfirmation, "Bestätigung"_cp}};
  // Each line carries its own \x03 to be centred, and \r parts the lines. The literal is split
  // after \x03 because the D of "Die" is a hex digit and would join the escape.
  const std::string text = std::string(
                               "\x03"
                               "Die Nummer    7 gibts schon!\r\x03") +
                           "Einfügen?"_cp;
  for (const Case& c : cases) {
    std::vector<std::string> rows;
    std::vector<uint8_t> attrs;
    // Only the first wait is recorded; later calls find rows filled and return.
    console.onWait = [&] {
      if (!rows.empty()) return;
      for (int y = 0; y < 25; ++y) rows.push_back(console.RowText(y));
      attrs = {console.AttrAt(31, 14), console.AttrAt(43, 14), console.AttrAt(22, 10)};
    };
    console.PushKey(kb::kEsc);
    MessageBox(text, c.options | mfYesButton | mfNoButton);
    // The hook refers to rows and attrs, which end with this pass of the loop, so it must not
    // outlive them.
    console.onWait = nullptr;
    ASSERT_EQ(rows.size(), 25u);
    const std::string top = rows[8].substr(20, 40);
    EXPECT_NE(top.find(" " + c.title + " "), std::string::npos) << top;
    // The text centred in columns 23..57 (35 wide), one line each.
    EXPECT_EQ(rows[10].substr(23, 35), "   Die Nummer    7 gibts schon!    ");
    // 9 characters in 35 columns leave 13 on each side; the 28 of the line above leave 7, split 3
    // left and 4 right.
    EXPECT_EQ(rows[11].substr(23, 35),
              std::string(13, ' ') + "Einfügen?"_cp + std::string(13, ' '));
    // Two buttons of 10 with 2 between them, centred: columns 29..38 and 41..50.
    EXPECT_EQ(rows[14].substr(29, 22), std::string("    Ja   \xDC  ") + "   Nein  \xDC");
    EXPECT_EQ(attrs[0], DialogAttr(12));  // "~J~a" has the focus
    EXPECT_EQ(attrs[1], DialogAttr(10));
    EXPECT_EQ(attrs[2], DialogAttr(6));
  }
}

TEST_F(MessageBoxTest, ButtonsAreClickedWithTheMouse) {
  console.PushMouse(InputKind::kMouseDown, 45, 14);
  console.PushMouse(InputKind::kMouseUp, 45, 14, 0);
  EXPECT_EQ(MessageBox("Weiter?", mfConfirmation | mfYesButton | mfNoButton), cmNo);
  // Three buttons: "~J~a" 23..32, "~N~ein" 35..44, "Abbru~c~h" 47..56.
  console.PushMouse(InputKind::kMouseDown, 50, 14);
  // Three buttons take 3 * 10 + 2 * 2 = 34 of the 40 columns, so the first starts at 20 + 3 = 23
  // and column 50 falls on the third.
  console.PushMouse(InputKind::kMouseUp, 50, 14, 0);
  EXPECT_EQ(MessageBox("Weiter?", mfConfirmation | mfYesNoCancel), cmCancel);
}

}  // namespace
}  // namespace kavelo::testing
