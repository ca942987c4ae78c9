#include "tv/input_line.h"

#include <gtest/gtest.h>

#include "control_fixture.h"
#include "platform/pstr.h"

namespace kavelo::testing {
namespace {

// A 27-column line for 128 characters on dialog row 5, columns 9..35; the dialog's origin
// is screen (10, 3), so the line covers screen columns 19..45 of row 8.
class InputLineTest : public ControlTest {
 protected:
  void SetUp() override {
    dialog = OpenDialog(TRect(10, 2, 55, 16));
    line = new TInputLine(TRect(9, 5, 36, 6), 128);
    dialog->Insert(line);
    other = new TInputLine(TRect(9, 8, 19, 9), 10);
    dialog->Insert(other);
    line->Select();
  }
  static constexpr int kRow = 8;
  static constexpr int kLeft = 19;
  static constexpr int kRight = 45;  // the last column of the line
  std::string Shown() const { return Row(kRow, kLeft + 1, kRight); }
  void Type(std::string_view text) {
    for (char c : text) Key(static_cast<uint8_t>(c));
  }

  RecordingDialog* dialog = nullptr;
  TInputLine* line = nullptr;
  TInputLine* other = nullptr;
};

std::string Digits(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('0' + i % 10);
  return s;
}

TEST_F(InputLineTest, ScrollsA128CharacterTextWithArrowsAtItsEnds) {
  const std::string text = Digits(128);
  PStr<128> rec(text);
  line->SetData(&rec);
  // Selected all: the cursor at the end, the last 25 characters shown, more on the left.
  EXPECT_EQ(line->CursorPos(), 128);
  EXPECT_EQ(line->FirstPos(), 103);
  EXPECT_EQ(Shown(), text.substr(103, 25));
  EXPECT_EQ(static_cast<uint8_t>(Row(kRow)[kLeft]), TInputLine::kLeftArrow);
  EXPECT_EQ(Row(kRow, kRight, kRight + 1), " ");

  Key(kb::kHome);
  EXPECT_EQ(line->FirstPos(), 0);
  EXPECT_EQ(Shown(), text.substr(0, 25));
  EXPECT_EQ(Row(kRow, kLeft, kLeft + 1), " ");
  EXPECT_EQ(static_cast<uint8_t>(Row(kRow)[kRight]), TInputLine::kRightArrow);
  EXPECT_EQ(console.Cursor(), (CellPoint{kLeft + 1, kRow}));

  // The cursor may stand on the arrow column, behind the last character shown; walking
  // right past it scrolls one column at a time.
  for (int i = 0; i < 25; ++i) Key(kb::kRight);
  EXPECT_EQ(line->FirstPos(), 0);
  EXPECT_EQ(console.Cursor(), (CellPoint{kRight, kRow}));
  Key(kb::kRight);
  Key(kb::kRight);
  EXPECT_EQ(line->CursorPos(), 27);
  EXPECT_EQ(line->FirstPos(), 2);
  EXPECT_EQ(Shown(), text.substr(2, 25));
  EXPECT_EQ(console.Cursor(), (CellPoint{kRight, kRow}));
  for (int i = 0; i < 27; ++i) Key(kb::kLeft);
  EXPECT_EQ(line->FirstPos(), 0);

  Key(kb::kEnd);
  EXPECT_EQ(line->FirstPos(), 103);
  // Full: typing in insert mode is refused.
  Type("x");
  EXPECT_EQ(line->Text(), text);

  // A click on the left arrow scrolls left (repeating while held).
  console.PushMouse(InputKind::kMouseDown, kLeft, kRow);
  console.PushMouse(InputKind::kMouseAuto, kLeft, kRow);
  console.PushMouse(InputKind::kMouseUp, kLeft, kRow, 0);
  Pump();
  EXPECT_EQ(line->FirstPos(), 101);
}

TEST_F(InputLineTest, EditingKeys) {
  struct Case {
    const char* name;
    std::string start;
    std::vector<uint16_t> keys;
    std::string result;
    int cursor;
  };
  const std::vector<Case> cases = {
      {"typing replaces the selection", "alt", {'n', 'e', 'u'}, "neu", 3},
      {"Home then insert", "bc", {kb::kHome, 'a'}, "abc", 1},
      {"Backspace", "abc", {kb::kEnd, kb::kBack}, "ab", 2},
      {"Backspace deletes the selection", "abc", {kb::kBack}, "", 0},
      {"Backspace at the start", "abc", {kb::kHome, kb::kBack}, "abc", 0},
      {"Del", "abc", {kb::kHome, kb::kDel}, "bc", 0},
      {"Del at the end", "abc", {kb::kEnd, kb::kDel}, "abc", 3},
      {"Left and insert", "ac", {kb::kEnd, kb::kLeft, 'b'}, "abc", 2},
      {"overwrite", "abc", {kb::kHome, kb::kIns, 'X', 'Y', kb::kIns, 'Z'}, "XYZc", 3},
      {"overwrite at the end appends", "ab", {kb::kIns, kb::kEnd, 'c'}, "abc", 3},
      {"moving drops the selection", "abc", {kb::kEnd, kb::kLeft, kb::kDel}, "ab", 2},
  };
  for (const Case& c : cases) {
    line->SetText(c.start);
    line->SelectAll(true);
    if (line->Overwrite()) Key(kb::kIns);
    for (uint16_t key : c.keys) Key(key);
    EXPECT_EQ(line->Text(), c.result) << c.name;
    EXPECT_EQ(line->CursorPos(), c.cursor) << c.name;
  }
  line->SetText("abcdef");
  Key(kb::kEnd);
  Key(kb::kLeft);
  Key(kb::kHome, kShiftLeft);
  EXPECT_EQ(line->SelStart(), 0);
  EXPECT_EQ(line->SelEnd(), 5);
  Type("Z");
  EXPECT_EQ(line->Text(), "Zf");
}

TEST_F(InputLineTest, OverwriteShowsABlockCursor) {
  Key(kb::kIns);
  EXPECT_TRUE(line->Overwrite());
  Pump();
  EXPECT_EQ(console.Shape(), CursorShape::kBlock);
  Key(kb::kIns);
  Pump();
  EXPECT_EQ(console.Shape(), CursorShape::kUnderline);
}

TEST_F(InputLineTest, EnteringSelectsAllAndTheMouseSetsTheCursor) {
  PStr<10> rec("Hallo");
  other->SetData(&rec);
  Click(kLeft + 3, 11);  // the other line, dialog row 8, its text column 2
  EXPECT_EQ(dialog->Current(), other);
  EXPECT_EQ(other->CursorPos(), 2);
  EXPECT_EQ(other->SelStart(), other->SelEnd());
  Key(kb::kTab);  // back to the first line, whose text is selected on entry
  line->SetText("Welt");
  Key(kb::kTab);
  EXPECT_EQ(dialog->Current(), other);
  EXPECT_EQ(other->SelStart(), 0);
  EXPECT_EQ(other->SelEnd(), 5);
  EXPECT_EQ(Attr(kLeft + 1, 11), DialogAttr(20));  // selected text
  Type("Du");
  EXPECT_EQ(other->Text(), "Du");
  // A double click selects all; dragging selects a part.
  Click(kLeft + 2, 11, true);
  EXPECT_EQ(other->SelEnd(), 2);
  Drag({kLeft + 1, 11}, {{kLeft + 2, 11}});
  EXPECT_EQ(other->SelStart(), 0);
  EXPECT_EQ(other->SelEnd(), 1);
}

TEST_F(InputLineTest, DataRecordIsAFixedSizeLengthPrefixedText) {
  EXPECT_EQ(line->DataSize(), 129u);
  line->SetText("abc");
  std::vector<uint8_t> rec(129, 0xEE);
  line->GetData(rec.data());
  EXPECT_EQ(rec[0], 3);
  EXPECT_EQ(rec[1], 'a');
  EXPECT_EQ(rec[3], 'c');
  EXPECT_EQ(rec[4], 0);
  EXPECT_EQ(rec[128], 0);
  // A length byte above the capacity is cut to it.
  std::vector<uint8_t> bad(11, 'z');
  bad[0] = 200;
  other->SetData(bad.data());
  EXPECT_EQ(other->Text(), std::string(10, 'z'));
}

// A derived line that takes only digits, as a number field does.
class DigitLine : public TInputLine {
 public:
  using TInputLine::TInputLine;
  void HandleEvent(TEvent& event) override {
    const uint8_t ch = event.keyDown.CharCode();
    if (event.what == evKeyDown && ch >= ' ' && (ch < '0' || ch > '9')) {
      ClearEvent(event);
      return;
    }
    TInputLine::HandleEvent(event);
  }
};

TEST_F(InputLineTest, ADerivedLineFiltersKeys) {
  auto* digits = new DigitLine(TRect(9, 10, 15, 11), 3);
  dialog->Insert(digits);
  digits->Select();
  Type("1a2-");
  Key(kb::kLeft);
  Type("x");
  EXPECT_EQ(digits->Text(), "12");
  EXPECT_EQ(digits->CursorPos(), 1);
}

}  // namespace
}  // namespace kavelo::testing
