/*
 * Edits one row of text held in data_, with the cursor, the first shown character and the
 * selection all kept as character positions counted from 0. HandleEvent turns mouse presses and
 * keys into changes of these; HandleKey edits the text and moves the cursor but leaves scrolling
 * to HandleEvent, which calls MakeCursorVisible before it redraws. The selection runs from
 * selStart_ up to but not including selEnd_, and equal values mean that nothing is selected.
 * SetState selects or deselects the whole text as the view's state changes, and GetData and
 * SetData exchange the text with a record.
 */
#include "tv/input_line.h"

#include <algorithm>

#include "platform/input_event.h"
#include "tv/data_record.h"

namespace kavelo {

namespace {
const TPalette kInputLinePalette("\x13\x13\x14\x15");
constexpr uint8_t kPassiveColor = 1;
constexpr uint8_t kActiveColor = 2;
constexpr uint8_t kSelectedColor = 3;
constexpr uint8_t kArrowColor = 4;
// The text starts in column 1; columns 0 and size.x - 1 hold the arrows.
constexpr int kTextColumn = 1;
constexpr int kFrameColumns = 2;
constexpr uint8_t kFirstPrintable = 0x20;

bool ShiftHeld(const TEvent& event) {
  return (event.keyDown.controlKeyState & (kShiftLeft | kShiftRight)) != 0;
}
}  // namespace

TInputLine::TInputLine(const TRect& bounds, int maxLength)
    : TView(bounds), maxLength_(std::clamp(maxLength, 0, kMaxPStrLength)) {
  SetState(sfCursorVis, true);
  options |= ofSelectable | ofFirstClick;
}

const TPalette& TInputLine::GetPalette() const {
  return kInputLinePalette;
}

bool TInputLine::CanScroll(int delta) const {
  if (delta < 0) return firstPos_ > 0;
  // With size.x 10 there are 8 text columns: 12 characters can still scroll right from firstPos_ 3
  // (11 > 10) but not from 4 (10 is not > 10).
  if (delta > 0) return Length() - firstPos_ + kFrameColumns > size.x;
  return false;
}

void TInputLine::Draw() {
  const uint8_t color =
      static_cast<uint8_t>(GetColor(GetState(sfFocused) ? kActiveColor : kPassiveColor));
  const int shown = std::max(0, size.x - kFrameColumns);
  TDrawBuffer b;
  b.MoveChar(0, ' ', color, size.x);
  if (firstPos_ < Length()) {
    b.MoveStr(kTextColumn, std::string_view(data_).substr(static_cast<std::size_t>(firstPos_)),
              color, shown);
  }
  const uint8_t arrows = static_cast<uint8_t>(GetColor(kArrowColor));
  if (CanScroll(1)) b.MoveChar(size.x - 1, kRightArrow, arrows, 1);
  if (GetState(sfSelected)) {
    if (CanScroll(-1)) b.MoveChar(0, kLeftArrow, arrows, 1);
    // Clips the selection to the shown columns: with 8 shown, firstPos_ 4 and a selection from 2
    // to 7, left is 0 and right is 3.
    const int left = std::max(0, selStart_ - firstPos_);
    const int right = std::min(shown, selEnd_ - firstPos_);
    if (left < right) {
      b.MoveChar(kTextColumn + left, 0, static_cast<uint8_t>(GetColor(kSelectedColor)),
                 right - left);
    }
  }
  WriteLine(0, 0, size.x, size.y, b);
  SetCursor(curPos_ - firstPos_ + kTextColumn, 0);
}

void TInputLine::MakeCursorVisible() {
  firstPos_ = std::min(firstPos_, curPos_);
  // The cursor may stand on the last column: at position 12 with size.x 10, firstPos_ becomes at
  // least 4, which puts the cursor in column 9.
  firstPos_ = std::max(firstPos_, curPos_ - size.x + kFrameColumns);
  firstPos_ = std::max(firstPos_, 0);
}

void TInputLine::SelectAll(bool enable) {
  selStart_ = 0;
  curPos_ = selEnd_ = enable ? Length() : 0;
  firstPos_ = std::max(0, curPos_ - size.x + kFrameColumns);
  DrawView();
}

void TInputLine::SetText(std::string_view text) {
  data_.assign(text.substr(0, static_cast<std::size_t>(maxLength_)));
  curPos_ = Length();
  selStart_ = selEnd_ = 0;
  firstPos_ = 0;
  MakeCursorVisible();
  DrawView();
}

void TInputLine::DeleteSelect() {
  // Does nothing without a selection, so typing can call it unconditionally.
  if (selStart_ >= selEnd_) return;
  data_.erase(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selEnd_ - selStart_));
  curPos_ = selStart_;
  selEnd_ = selStart_;
}

void TInputLine::AdjustSelection(int anchor) {
  selStart_ = std::min(anchor, curPos_);
  selEnd_ = std::max(anchor, curPos_);
}

int TInputLine::MouseDelta(const TEvent& event) const {
  const TPoint mouse = MakeLocal(event.mouse.where);
  if (mouse.x < kTextColumn) return -1;
  if (mouse.x >= size.x - 1) return 1;
  return 0;
}

int TInputLine::MousePos(const TEvent& event) const {
  const TPoint mouse = MakeLocal(event.mouse.where);
  // A mouse left of the text counts as being on the first shown character.
  const int x = std::max(mouse.x, kTextColumn);
  return std::clamp(x + firstPos_ - kTextColumn, 0, Length());
}

bool TInputLine::HandleKey(const TEvent& event) {
  const bool shift = ShiftHeld(event);
  const int before = curPos_;
  // The end of the selection that stays put while Shift extends it.
  const int anchor = (selStart_ < selEnd_ && before == selStart_) ? selEnd_
                     : (selStart_ < selEnd_)                      ? selStart_
                                                                  : before;
  bool moved = true;
  switch (event.keyDown.keyCode) {
    case kb::kLeft:
      if (curPos_ > 0) --curPos_;
      break;
    case kb::kRight:
      if (curPos_ < Length()) ++curPos_;
      break;
    case kb::kHome:
      curPos_ = 0;
      break;
    case kb::kEnd:
      curPos_ = Length();
      break;
    default:
      moved = false;
      break;
  }
  // A cursor key counts as handled even when the cursor is already at that end of the text.
  if (moved) {
    if (shift) {
      // With 2 to 5 selected and the cursor at 2 the anchor is 5, so Shift-Left selects 1 to 5.
      AdjustSelection(anchor);
    } else {
      selStart_ = selEnd_ = 0;
    }
    return true;
  }
  switch (event.keyDown.keyCode) {
    case kb::kBack:
      if (selStart_ == selEnd_ && curPos_ > 0) {
        // Backspace selects the character before the cursor and deletes it as a selection, which
        // also moves the cursor back, from 5 to 4 for example.
        selStart_ = curPos_ - 1;
        selEnd_ = curPos_;
      }
      DeleteSelect();
      break;
    case kb::kDel:
      if (selStart_ == selEnd_ && curPos_ < Length()) {
        selStart_ = curPos_;
        selEnd_ = curPos_ + 1;
      }
      DeleteSelect();
      break;
    case kb::kIns:
      SetState(sfCursorIns, !GetState(sfCursorIns));
      break;
    default: {
      const uint8_t ch = event.keyDown.CharCode();
      if (ch >= kFirstPrintable) {
        // Deleting first makes room, so a full field still accepts a character that replaces a
        // selection. Without room the character is dropped, yet the key counts as handled.
        DeleteSelect();
        if (GetState(sfCursorIns) && curPos_ < Length()) {
          data_[static_cast<std::size_t>(curPos_++)] = static_cast<char>(ch);
        } else if (Length() < maxLength_) {
          data_.insert(static_cast<std::size_t>(curPos_++), 1, static_cast<char>(ch));
        }
      } else {
        return false;
      }
      break;
    }
  }
  selStart_ = selEnd_ = 0;
  return true;
}

void TInputLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (!GetState(sfSelected)) return;
  if (event.what == evMouseDown) {
    const int delta = MouseDelta(event);
    if (delta != 0 && CanScroll(delta)) {
      do {
        // delta stays that of the first press; testing again each time stops firstPos_ at the end
        // of the text.
        if (CanScroll(delta)) {
          firstPos_ += delta;
          DrawView();
        }
      } while (MouseEvent(event, evMouseAuto));
    } else if (event.mouse.doubleClick) {
      SelectAll(true);
    } else {
      const int anchor = MousePos(event);
      do {
        // During a drag only evMouseAuto scrolls, and it must do so before MousePos, whose result
        // depends on firstPos_.
        if (event.what == evMouseAuto) {
          const int autoDelta = MouseDelta(event);
          if (CanScroll(autoDelta)) firstPos_ += autoDelta;
        }
        curPos_ = MousePos(event);
        AdjustSelection(anchor);
        DrawView();
      } while (MouseEvent(event, evMouseMove | evMouseAuto));
    }
    ClearEvent(event);
  } else if (event.what == evKeyDown) {
    // A key that was not used stays in event for other handlers.
    if (!HandleKey(event)) return;
    MakeCursorVisible();
    DrawView();
    ClearEvent(event);
  }
}

void TInputLine::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  // The base has stored the flag by now. Losing the selected state, or the active state while
  // selected, drops the selection and scrolls back to the start.
  if (state == sfSelected || (state == sfActive && GetState(sfSelected))) {
    SelectAll(enable);
  } else if (state == sfFocused || state == sfCursorIns) {
    DrawView();
  }
}

std::size_t TInputLine::DataSize() {
  return PStrSize(maxLength_);
}

void TInputLine::GetData(void* rec) {
  WritePStr(rec, maxLength_, data_);
}

void TInputLine::SetData(const void* rec) {
  data_ = ReadPStr(rec, maxLength_);
  // Resets cursor, scroll position and selection together, since the old ones may lie beyond the
  // new text.
  SelectAll(true);
}

}  // namespace kavelo
