// Static text, label, button and radio buttons on the in-memory screen.
#include <gtest/gtest.h>

#include "control_fixture.h"
#include "platform/cp437.h"
#include "tv/button.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/radio_buttons.h"
#include "tv/static_text.h"

namespace kavelo::testing {
namespace {

// The dialog's origin is screen (0, 1): dialog (x, y) is screen (x, y + 1).
class ControlsTest : public ControlTest {
 protected:
  void SetUp() override { dialog = OpenDialog(TRect(0, 0, 70, 20)); }
  RecordingDialog* dialog = nullptr;
};

TEST_F(ControlsTest, StaticTextCentresBreaksAndWraps) {
  struct Case {
    std::string text;
    std::vector<std::string> rows;
  };
  const std::vector<Case> cases = {
      {"\x03"
       "Mitte\r"
       "links",
       {"       Mitte        ", "links               "}},
      {"Ein Satz der nicht in eine Zeile passt",
       {"Ein Satz der nicht  ", "in eine Zeile passt ", "                    "}},
      {"\x03"
       "zentrierte lange Zeile mit Umbruch",
       {"  zentrierte lange  ", " Zeile mit Umbruch  ", "                    "}},
      {"Wortueberlaengeohneende", {"Wortueberlaengeohnee", "nde                 "}},
      {"a\r\rb", {"a                   ", "                    ", "b                   "}},
  };
  for (const Case& c : cases) {
    auto* text = new TStaticText(TRect(2, 2, 22, 5), c.text);
    dialog->Insert(text);
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(Row(3 + static_cast<int>(i), 2, 22), c.rows[i]) << c.text << " row " << i;
    }
    EXPECT_EQ(Attr(2, 3), DialogAttr(6));
    dialog->Destroy(text);
  }
}

TEST_F(ControlsTest, LabelSelectsItsControlAndLightsUpWithIt) {
  auto* first = new TInputLine(TRect(12, 2, 20, 3), 5);
  dialog->Insert(first);
  auto* line = new TInputLine(TRect(12, 4, 20, 5), 5);
  dialog->Insert(line);
  auto* label = new TLabel(TRect(2, 4, 11, 5), "~N~ummer:", line);
  dialog->Insert(label);
  auto* button = new TButton(TRect(2, 8, 12, 10), "~O~k", cmOK, bfNormal);
  dialog->Insert(button);
  first->Select();
  EXPECT_EQ(Row(5, 2, 11), " Nummer: ");
  EXPECT_EQ(Attr(3, 5), DialogAttr(9));  // hot letter
  EXPECT_EQ(Attr(4, 5), DialogAttr(7));
  EXPECT_FALSE(label->Highlighted());

  // In an input line a plain letter is text; with Alt it is the label's hot key.
  Key('n');
  EXPECT_EQ(dialog->Current(), first);
  Key(kb::AltLetter('N'));
  EXPECT_EQ(dialog->Current(), line);
  EXPECT_TRUE(label->Highlighted());
  EXPECT_EQ(Attr(4, 5), DialogAttr(8));
  EXPECT_EQ(Attr(3, 5), DialogAttr(9));

  // From a button the plain letter works too.
  button->Select();
  EXPECT_FALSE(label->Highlighted());
  Key('N');
  EXPECT_EQ(dialog->Current(), line);
  button->Select();
  Click(5, 5);  // a click on the label
  EXPECT_EQ(dialog->Current(), line);
}

TEST_F(ControlsTest, ButtonLookAndShadow) {
  auto* def = new TButton(TRect(2, 2, 14, 4), "S~p~eichern", cmOK, bfDefault);
  dialog->Insert(def);
  auto* normal = new TButton(TRect(20, 2, 30, 4), "~F~ertig", cmCancel, bfNormal);
  dialog->Insert(normal);
  auto* line = new TInputLine(TRect(2, 6, 10, 7), 5);
  dialog->Insert(line);
  line->Select();
  // Face in columns 3..12 of row 3, shadow blocks at column 13 and on row 4 from column 4.
  EXPECT_EQ(Row(3, 2, 14), "  Speichern\xDC");
  EXPECT_EQ(Row(4, 2, 14), "  " + std::string(10, '\xDF'));
  EXPECT_EQ(Attr(3, 3), DialogAttr(11));   // default text
  EXPECT_EQ(Attr(5, 3), DialogAttr(14));   // hot letter
  EXPECT_EQ(Attr(13, 3), DialogAttr(15));  // shadow
  EXPECT_EQ(Attr(2, 3), DialogAttr(15));
  EXPECT_EQ(Attr(23, 3), DialogAttr(10));  // normal text
  // Focused, the normal button becomes the default and the default one gives it up.
  normal->Select();
  EXPECT_TRUE(normal->IsDefault());
  EXPECT_FALSE(def->IsDefault());
  EXPECT_EQ(Attr(23, 3), DialogAttr(12));
  EXPECT_EQ(Attr(3, 3), DialogAttr(10));
  line->Select();
  EXPECT_TRUE(def->IsDefault());
}

TEST_F(ControlsTest, ButtonPressesAndDisabledCommands) {
  constexpr uint16_t cmProbe = 140;
  auto* button = new TButton(TRect(2, 2, 14, 4), "~T~est", cmProbe, bfNormal);
  dialog->Insert(button);
  auto* line = new TInputLine(TRect(2, 6, 10, 7), 5);
  dialog->Insert(line);
  line->Select();
  Click(6, 3);  // press and release on the face
  Key(kb::AltLetter('T'));
  Key('t');  // text for the input line
  button->Select();
  Key(' ');
  Key('t');
  Click(2, 3);  // the shadow column is not part of the button
  EXPECT_EQ(dialog->commands, std::vector<uint16_t>(4, cmProbe));
  EXPECT_EQ(line->Text(), "t");

  // Held down, the face moves one column right and the shadow goes.
  std::string pressedRow;
  int waits = 0;
  console.onWait = [&] {
    if (++waits == 2) pressedRow = Row(3, 2, 14);  // waiting for the release
  };
  console.PushMouse(InputKind::kMouseDown, 6, 3);
  console.PushMouse(InputKind::kMouseUp, 6, 3, 0);
  Pump();
  console.onWait = nullptr;
  EXPECT_EQ(pressedRow, "     Test   ");

  // A disabled command disables the button: drawn grey, not pressed.
  dialog->commands.clear();
  TView::DisableCommand(cmProbe);
  app->Idle();
  EXPECT_TRUE(button->GetState(sfDisabled));
  EXPECT_EQ(Attr(5, 3), DialogAttr(13));
  Click(6, 3);
  Key(kb::AltLetter('T'));
  EXPECT_TRUE(dialog->commands.empty());
  TView::EnableCommand(cmProbe);
  app->Idle();
  EXPECT_FALSE(button->GetState(sfDisabled));
}

// Keys typed ahead reach the button before the application's next idle broadcast of the
// changed command set: the button must not send a command disabled in the meantime, and
// takes an enabled one again at once.
TEST_F(ControlsTest, ButtonFollowsTheCommandSetBeforeItsBroadcast) {
  constexpr uint16_t cmProbe = 142;
  auto* button = new TButton(TRect(2, 2, 14, 4), "~T~est", cmProbe, bfDefault);
  dialog->Insert(button);
  auto* line = new TInputLine(TRect(2, 6, 10, 7), 5);
  dialog->Insert(line);
  line->Select();
  TView::DisableCommand(cmProbe);
  console.PushKey(kb::kEnter);
  console.PushKey(kb::AltLetter('T'));
  Pump();
  EXPECT_TRUE(dialog->commands.empty());
  EXPECT_TRUE(button->GetState(sfDisabled));
  EXPECT_EQ(Attr(5, 3), DialogAttr(13));
  TView::EnableCommand(cmProbe);
  console.PushKey(kb::kEnter);
  Pump();
  EXPECT_EQ(dialog->commands, std::vector<uint16_t>{cmProbe});
}

TEST_F(ControlsTest, BroadcastButton) {
  constexpr uint16_t cmProbe = 141;
  auto* recorder = new EventRecorder;
  dialog->Insert(recorder);
  dialog->Insert(new TButton(TRect(2, 2, 14, 4), "~B~reit", cmProbe, bfBroadcast));
  Key(kb::AltLetter('B'));
  EXPECT_EQ(recorder->Count(cmProbe), 1);
  EXPECT_TRUE(dialog->commands.empty());
}

TEST_F(ControlsTest, RadioButtonsChooseOneValue) {
  auto* radio = new TRadioButtons(TRect(10, 2, 30, 5), {"~N~ummer", "~T~itel", "~I~nterpret"});
  dialog->Insert(radio);
  auto* line = new TInputLine(TRect(10, 8, 20, 9), 5);
  dialog->Insert(line);
  radio->Select();
  EXPECT_EQ(Row(3, 10, 24), " (\x07) Nummer   ");
  EXPECT_EQ(Row(4, 10, 24), " ( ) Titel    ");
  EXPECT_EQ(Attr(11, 3), DialogAttr(17));  // the focused item
  EXPECT_EQ(Attr(15, 4), DialogAttr(18));  // hot letter
  EXPECT_EQ(Attr(16, 4), DialogAttr(16));
  struct Step {
    uint16_t key;
    uint16_t value;
  };
  const std::vector<Step> steps = {{kb::kDown, 1}, {kb::kDown, 2}, {kb::kDown, 0},
                                   {kb::kUp, 2},   {'t', 1},       {kb::AltLetter('N'), 0},
                                   {' ', 0}};
  for (const Step& s : steps) {
    Key(s.key);
    EXPECT_EQ(radio->Value(), s.value) << std::hex << s.key;
  }
  EXPECT_EQ(Row(4, 10, 24), " ( ) Titel    ");
  EXPECT_EQ(static_cast<uint8_t>(Row(3)[12]), TRadioButtons::kMark);
  EXPECT_EQ(console.Cursor(), (CellPoint{12, 3}));

  Click(20, 5);  // "Interpret"
  EXPECT_EQ(radio->Value(), 2);
  line->Select();
  Key(kb::AltLetter('T'));  // from another control with Alt
  EXPECT_EQ(dialog->Current(), radio);
  EXPECT_EQ(radio->Value(), 1);
  uint16_t word = 0;
  EXPECT_EQ(radio->DataSize(), 2u);
  radio->GetData(&word);
  EXPECT_EQ(word, 1);
  word = 2;
  radio->SetData(&word);
  EXPECT_EQ(radio->Value(), 2);
  EXPECT_EQ(static_cast<uint8_t>(Row(5)[12]), TRadioButtons::kMark);
}

TEST_F(ControlsTest, RadioButtonsInTwoColumns) {
  auto* radio = new TRadioButtons(TRect(10, 2, 40, 4), {"~A~", "~B~b", "~C~", "~D~"});
  dialog->Insert(radio);
  radio->Select();
  // Column two starts after the widest item of column one ("Bb") and the icon: 2 + 6.
  EXPECT_EQ(Row(3, 10, 25), " (\x07) A   ( ) C ");
  Key(kb::kRight);
  EXPECT_EQ(radio->Value(), 2);
  Key(kb::kDown);
  EXPECT_EQ(radio->Value(), 3);
  Key(kb::kLeft);
  EXPECT_EQ(radio->Value(), 1);
  Click(19, 4);
  EXPECT_EQ(radio->Value(), 3);
}

}  // namespace
}  // namespace kavelo::testing
