#include "tv/list_box.h"

#include <gtest/gtest.h>

#include "control_fixture.h"
#include "tv/button.h"
#include "tv/scroll_bar.h"

namespace kavelo::testing {
namespace {

// A list box that ends its dialog with Ok on a double click instead of selecting.
class DoubleClickOkListBox : public TListBox {
 public:
  using TListBox::TListBox;
  void HandleEvent(TEvent& event) override {
    if (event.what == evMouseDown && event.mouse.doubleClick) {
      TEvent ok;
      ok.what = evCommand;
      ok.message.command = cmOK;
      // The command goes out as a new event and the press is cleared, so the base class never sees
      // the double click and sends no cmListItemSelected.
      PutEvent(ok);
      ClearEvent(event);
      return;
    }
    TListBox::HandleEvent(event);
  }
};

// 100 lines in a list of 12 rows: the list on screen columns 2..39, rows 2..13, the bar in
// column 40.
class ListBoxTest : public ControlTest {
 protected:
  void SetUp() override {
    lines = std::make_unique<TStringCollection>(100, 3);
    for (int i = 0; i < 100; ++i) lines->Insert("Zeile " + std::to_string(i));
    Open<TListBox>();
  }
  // Points the fixture's fields at a fresh set of views, so a dialog opened earlier has to be
  // destroyed first or nothing refers to it any more.
  template <typename ListType>
  void Open() {
    dialog = OpenDialog(TRect(0, 0, 60, 18));
    recorder = new EventRecorder;
    dialog->Insert(recorder);
    bar = new TScrollBar(TRect(40, 1, 41, 13));
    dialog->Insert(bar);
    list = new ListType(TRect(2, 1, 40, 13), bar);
    list->options |= ofFramed;
    dialog->Insert(list);
    list->NewList(lines.get());
    dialog->Insert(new TButton(TRect(42, 15, 52, 17), "~O~k", cmOK, bfDefault));
    list->Select();
  }
  static constexpr int kTop = 2;
  std::string Line(int row) const { return Row(kTop + row, 3, 39); }

  std::unique_ptr<TStringCollection> lines;
  RecordingDialog* dialog = nullptr;
  EventRecorder* recorder = nullptr;
  TScrollBar* bar = nullptr;
  TListBox* list = nullptr;
};

std::string Padded(const std::string& text) {
  // 36 is the width of Line, columns 3..38: "Zeile 12" has 8 characters and gets 28 blanks. Longer
  // text would make the unsigned difference wrap round.
  return text + std::string(36 - text.size(), ' ');
}

TEST_F(ListBoxTest, KeysMoveTheFocusAndTheTopItem) {
  EXPECT_EQ(list->Range(), 100);
  EXPECT_EQ(Line(0), Padded("Zeile 0"));
  struct Case {
    uint16_t key;
    int focused;
    int top;
  };
  // Each case starts where the one before it stopped. The top item moves only as far as the focus
  // needs to stay within 12 rows: PgDn from 0 gives 12 and top 12 - 11 = 1, while PgUp from 24
  // gives 12, which lies above top 13, so the top becomes 12.
  const std::vector<Case> cases = {
      {kb::kPgDn, 12, 1},  {kb::kPgDn, 24, 13}, {kb::kPgUp, 12, 12},   {kb::kEnd, 23, 12},
      {kb::kHome, 12, 12}, {kb::kUp, 11, 11},   {kb::kDown, 12, 11},   {kb::kCtrlPgDn, 99, 88},
      {kb::kDown, 99, 88}, {kb::kPgDn, 99, 88}, {kb::kCtrlPgUp, 0, 0}, {kb::kUp, 0, 0},
      {kb::kPgUp, 0, 0},
  };
  for (const Case& c : cases) {
    Key(c.key);
    EXPECT_EQ(list->Focused(), c.focused) << "key " << std::hex << c.key;
    EXPECT_EQ(list->TopItem(), c.top) << "key " << std::hex << c.key;
    EXPECT_EQ(bar->Value(), c.focused);
  }
}

// A list that grows fills its rows from the top item on and keeps the focused item in view;
// one that shrinks keeps it in view too, and PgDn steps by the new height.
TEST_F(ListBoxTest, ANewHeightKeepsTheFocusInViewAndThePageStepFollows) {
  Key(kb::kCtrlPgDn);  // focused 99, top 88
  struct Case {
    int height;
    int top;
  };
  for (Case c : {Case{30, 70}, Case{12, 88}, Case{5, 95}}) {
    list->ChangeBounds(TRect(2, 1, 40, 1 + c.height));
    bar->ChangeBounds(TRect(40, 1, 41, 1 + c.height));
    EXPECT_EQ(list->TopItem(), c.top) << c.height;
    EXPECT_EQ(list->Focused(), 99);
    EXPECT_EQ(bar->PageStep(), c.height - 1);
  }
  Key(kb::kCtrlPgUp);
  Key(kb::kPgDn);
  EXPECT_EQ(list->Focused(), 5);
}

TEST_F(ListBoxTest, PgDnOnAHundredItemsFocusesTheThirteenthLineAtTheBottom) {
  Key(kb::kPgDn);
  EXPECT_EQ(Line(11), Padded("Zeile 12"));
  EXPECT_EQ(Line(0), Padded("Zeile 1"));
  EXPECT_EQ(Attr(3, kTop + 11), DialogAttr(27));  // focused
  EXPECT_EQ(Attr(3, kTop + 10), DialogAttr(26));  // normal
}

TEST_F(ListBoxTest, ClickFocusesDoubleClickSelects) {
  Click(10, kTop + 5);
  EXPECT_EQ(list->Focused(), 5);
  EXPECT_EQ(recorder->Count(cmListItemSelected), 0);
  Click(10, kTop + 5, true);
  EXPECT_EQ(recorder->Count(cmListItemSelected), 1);
  Key(' ');
  EXPECT_EQ(recorder->Count(cmListItemSelected), 2);
  // A click below the last line takes the last line.
  lines->RemoveAll();
  for (int i = 0; i < 3; ++i) lines->Insert("Kurz " + std::to_string(i));
  list->NewList(lines.get());
  Click(10, kTop + 8);
  EXPECT_EQ(list->Focused(), 2);
}

TEST_F(ListBoxTest, TheScrollBarMovesTheFocus) {
  Click(40, 13);  // the bar's down arrow
  EXPECT_EQ(list->Focused(), 1);
  Click(40, 12);  // page area: a page of 11 rows
  // The bar pages by 11 where PgDn moves by 12: 1 + 11 = 12.
  EXPECT_EQ(list->Focused(), 12);
  EXPECT_EQ(list->TopItem(), 1);
}

TEST_F(ListBoxTest, ColoursOfAListThatIsNotFocused) {
  Key(kb::kDown);
  Key(kb::kTab);                                 // to the button
  EXPECT_EQ(Attr(3, kTop + 1), DialogAttr(28));  // the focused item shows as selected
  EXPECT_EQ(Attr(3, kTop), DialogAttr(26));
}

TEST_F(ListBoxTest, AnEmptyListSaysSo) {
  list->NewList(nullptr);
  EXPECT_EQ(list->Range(), 0);
  EXPECT_EQ(Row(kTop, 3, 9), "<leer>");
  Key(kb::kDown);
  EXPECT_EQ(list->Focused(), 0);
}

TEST_F(ListBoxTest, ADerivedListBoxTakesTheDoubleClick) {
  TProgram::deskTop->Destroy(dialog);
  Open<DoubleClickOkListBox>();
  // ExecView is given a dialog that is not on the desktop, so the test deletes it itself at the
  // end. The events are queued first because ExecView returns only when the dialog closes.
  TProgram::deskTop->Remove(dialog);
  console.PushMouse(InputKind::kMouseDown, 10, kTop + 7);
  console.PushMouse(InputKind::kMouseUp, 10, kTop + 7, 0);
  console.PushMouse(InputKind::kMouseDown, 10, kTop + 7, kMouseLeft, true);
  console.PushMouse(InputKind::kMouseUp, 10, kTop + 7, 0);
  EXPECT_EQ(TProgram::deskTop->ExecView(dialog), cmOK);
  EXPECT_EQ(list->Focused(), 7);
  EXPECT_EQ(recorder->Count(cmListItemSelected), 0);
  delete dialog;
}

}  // namespace
}  // namespace kavelo::testing
