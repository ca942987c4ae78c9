/*
 * Drives a small form dialog with simulated keys and mouse events and checks focus order, data
 * transfer and the command that ends a modal run. The tests rest on the order in which Build
 * inserts the controls: it sets both the Tab sequence and the layout of the packed record that
 * SetData and GetData exchange. The modal tests take the dialog off the desktop, queue their input
 * and only then call ExecView, which works through the queue until a command ends the run. The
 * dialog outlives each run, so those tests delete it themselves.
 */
#include <gtest/gtest.h>

#include "control_fixture.h"
#include "platform/pstr.h"
#include "tv/button.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/radio_buttons.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"

namespace kavelo::testing {
namespace {

#pragma pack(push, 1)
// Mirrors the data-bearing controls in insertion order, without padding. Label, static text and
// buttons add no bytes, so a new field must go where its control is inserted.
struct FormRecord {
  PStr<5> nr;
  PStr<40> titel;
  uint16_t art;
  PStr<3> anzahl;
};
#pragma pack(pop)
// A PStr of n characters takes n + 1 bytes, its length byte included, and the radio value takes
// two: 53 bytes in all.
static_assert(sizeof(FormRecord) == 6 + 41 + 2 + 4);

class DialogTest : public ControlTest {
 protected:
  void Build() {
    dialog = OpenDialog(TRect(0, 0, 60, 16));
    nr = new TInputLine(TRect(10, 1, 17, 2), 5);
    dialog->Insert(nr);
    dialog->Insert(new TLabel(TRect(1, 1, 9, 2), "~N~ummer:", nr));
    dialog->Insert(new TStaticText(TRect(20, 1, 40, 2), "Letzte Nr.:    7"));
    titel = new TInputLine(TRect(10, 2, 52, 3), 40);
    dialog->Insert(titel);
    radio = new TRadioButtons(TRect(10, 4, 30, 7), {"~M~atrix", "~L~aser", "~T~inte"});
    dialog->Insert(radio);
    anzahl = new TInputLine(TRect(10, 8, 15, 9), 3);
    dialog->Insert(anzahl);
    ok = new TButton(TRect(10, 12, 20, 14), "~O~k", cmOK, bfDefault);
    dialog->Insert(ok);
    cancel = new TButton(TRect(24, 12, 36, 14), "~A~bbruch", cmCancel, bfNormal);
    dialog->Insert(cancel);
    // Focus starts on the first field; the Tab and typing sequences in the tests count from here.
    nr->Select();
  }

  RecordingDialog* dialog = nullptr;
  TInputLine* nr = nullptr;
  TInputLine* titel = nullptr;
  TRadioButtons* radio = nullptr;
  TInputLine* anzahl = nullptr;
  TButton* ok = nullptr;
  TButton* cancel = nullptr;
};

TEST_F(DialogTest, TabAndShiftTabFollowInsertionOrder) {
  Build();
  // The closing nr checks the wrap from the last button to the first field.
  const std::vector<TView*> order = {nr, titel, radio, anzahl, ok, cancel, nr};
  for (std::size_t i = 1; i < order.size(); ++i) {
    Key(kb::kTab);
    EXPECT_EQ(dialog->Current(), order[i]) << "Tab " << i;
  }
  // The index drops before the body runs, so the first Shift-Tab is expected on cancel (5) and the
  // last on nr (0).
  for (std::size_t i = order.size() - 1; i-- > 0;) {
    Key(kb::kShiftTab, kShiftLeft);
    EXPECT_EQ(dialog->Current(), order[i]) << "Shift-Tab to " << i;
  }
}

TEST_F(DialogTest, DataRecordRoundTripsThroughTheControlsInOrder) {
  Build();
  EXPECT_EQ(dialog->DataSize(), sizeof(FormRecord));
  FormRecord in{};
  in.nr = "   12";
  in.titel = "Abbey Road";
  in.art = 2;
  in.anzahl = " 17";
  dialog->SetData(&in);
  EXPECT_EQ(nr->Text(), "   12");
  EXPECT_EQ(titel->Text(), "Abbey Road");
  EXPECT_EQ(radio->Value(), 2);
  EXPECT_EQ(anzahl->Text(), " 17");

  FormRecord out{};
  dialog->GetData(&out);
  EXPECT_EQ(out.nr.View(), "   12");
  EXPECT_EQ(out.titel.View(), "Abbey Road");
  // The braces make a copy: art sits at odd offset 47 of the packed record, and the macro would
  // otherwise bind a reference to it.
  EXPECT_EQ(uint16_t{out.art}, 2);
  EXPECT_EQ(out.anzahl.View(), " 17");

  // What the user changes comes back in the record.
  Key(kb::kTab);
  // Entering titel by Tab selects its text, so the first letter replaces "Abbey Road".
  for (char c : std::string("Let It Be")) Key(static_cast<uint8_t>(c));
  Key(kb::kTab);
  Key(kb::kUp);
  dialog->GetData(&out);
  EXPECT_EQ(out.titel.View(), "Let It Be");
  EXPECT_EQ(uint16_t{out.art}, 1);
  EXPECT_EQ(out.nr.View(), "   12");
}

TEST_F(DialogTest, ModalRunEndsWithTheCommandOfThePressedButton) {
  Build();
  TProgram::deskTop->Remove(dialog);
  struct Case {
    std::vector<uint16_t> keys;
    uint16_t result;
  };
  const std::vector<Case> cases = {
      {{kb::kEsc}, cmCancel},
      {{kb::kEnter}, cmOK},                         // the default button
      {{kb::AltLetter('A')}, cmCancel},             // a button's hot letter
      {{kb::kShiftTab, kb::kEnter}, cmCancel},      // Enter on the focused button
      {{kb::kShiftTab, kb::kShiftTab, ' '}, cmOK},  // space on the focused button
  };
  for (const Case& c : cases) {
    // The previous case may have left focus on a button. From nr, one Shift-Tab wraps to cancel
    // and two reach ok.
    nr->Select();
    for (uint16_t key : c.keys) console.PushKey(key, key == kb::kShiftTab ? kShiftLeft : 0);
    EXPECT_EQ(TProgram::deskTop->ExecView(dialog), c.result);
    EXPECT_EQ(console.PendingEvents(), 0u);
  }
  delete dialog;
}

TEST_F(DialogTest, AClickOnAButtonEndsTheModalRun) {
  Build();
  TProgram::deskTop->Remove(dialog);
  // The dialog sits at desktop (0,0); the desktop starts on screen row 1. The face of
  // "~A~bbruch" covers columns 25..34 of dialog row 12.
  console.PushMouse(InputKind::kMouseDown, 28, 13);
  console.PushMouse(InputKind::kMouseUp, 28, 13, 0);
  EXPECT_EQ(TProgram::deskTop->ExecView(dialog), cmCancel);
  // Pressed inside, released outside: nothing; then Esc ends it.
  console.PushMouse(InputKind::kMouseDown, 28, 13);
  // Screen row 20 is dialog row 19, below the 16 rows of the dialog.
  console.PushMouse(InputKind::kMouseMove, 50, 20);
  console.PushMouse(InputKind::kMouseUp, 50, 20, 0);
  console.PushKey(kb::kEsc);
  EXPECT_EQ(TProgram::deskTop->ExecView(dialog), cmCancel);
  EXPECT_EQ(dialog->commands, std::vector<uint16_t>({cmCancel, cmCancel}));
  delete dialog;
}

}  // namespace
}  // namespace kavelo::testing
