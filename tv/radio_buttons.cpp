/*
 * Lays out a cluster of items in columns, draws it and moves the choice by mouse and keyboard.
 * Column and Row turn an item index into a cell and FindSel does the reverse, so drawing and mouse
 * hits share one layout that is computed afresh from the items and the view's height. Two indexes
 * are kept: sel_ is where the cursor stands, value_ is the marked item. Most input ends in
 * MoveSel, which sets both, but a mouse press moves sel_ alone until the button is let go.
 */
#include "tv/radio_buttons.h"

#include <algorithm>
#include <utility>

#include "platform/input_event.h"
#include "tv/data_record.h"
#include "tv/group.h"
#include "tv/hot_key.h"

namespace kavelo {

namespace {
const TPalette kClusterPalette("\x10\x11\x12\x12\x1F");
constexpr int kIconWidth = 5;               // " ( ) "
constexpr int kMarkColumn = 2;              // the mark inside the brackets
constexpr int kColumnGap = kIconWidth + 1;  // the icon and one blank
}  // namespace

TRadioButtons::TRadioButtons(const TRect& bounds, std::vector<std::string> items)
    : TView(bounds), items_(std::move(items)) {
  // Pre- and post-processing let the cluster see hot keys while another view has the focus.
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  SetCursor(kMarkColumn, 0);
  ShowCursor();
}

const TPalette& TRadioButtons::GetPalette() const {
  return kClusterPalette;
}

int TRadioButtons::Row(int item) const {
  return size.y > 0 ? item % size.y : 0;
}

// With 3 rows, item 7 lies in the third column. If the widest items of the first two take 4 and 6
// cells, it starts at (4 + 6) + (6 + 6) = 22.
int TRadioButtons::Column(int item) const {
  if (size.y <= 0) return 0;
  // Each column before the item's is as wide as its widest item plus the icon and a gap.
  int start = 0;
  for (int first = 0; first + size.y <= item; first += size.y) {
    int widest = 0;
    for (int i = first; i < first + size.y && i < Count(); ++i) {
      widest = std::max(widest, CStrLen(items_[static_cast<std::size_t>(i)]));
    }
    start += widest + kColumnGap;
  }
  return start;
}

void TRadioButtons::Draw() {
  const bool disabled = GetState(sfDisabled);
  const uint16_t normal = disabled ? GetColor(0x0505) : GetColor(0x0301);
  const uint16_t selected = disabled ? GetColor(0x0505) : GetColor(0x0402);
  TDrawBuffer b;
  for (int row = 0; row < size.y; ++row) {
    b.MoveChar(0, ' ', static_cast<uint8_t>(normal), size.x);
    for (int item = row; item < Count(); item += size.y) {
      const int column = Column(item);
      // Later items of this row lie still further right, so none of them can be visible either.
      if (column >= size.x) break;
      const uint16_t color = (item == sel_ && GetState(sfFocused)) ? selected : normal;
      // The item's colour runs up to the start of the next column. Column also accepts an index
      // past the last item, so this works for the last column too.
      const int end = std::min(size.x, Column(item + size.y));
      b.MoveChar(column, ' ', static_cast<uint8_t>(color), std::max(0, end - column));
      b.MoveCStr(column, kIcon, color, size.x - column);
      if (item == value_) b.PutChar(column + kMarkColumn, kMark);
      b.MoveCStr(column + kIconWidth, items_[static_cast<std::size_t>(item)], color,
                 std::max(0, size.x - column - kIconWidth));
    }
    WriteLine(0, row, size.x, 1, b);
  }
  SetCursor(Column(sel_) + kMarkColumn, Row(sel_));
}

int TRadioButtons::FindSel(TPoint p) const {
  if (!GetExtent().Contains(p) || size.y <= 0) return -1;
  // Steps one column at a time until the next one starts right of p. With 5 items in 3 rows, the
  // last cell of the second column gives 3 + 2 = 5, which is no item, hence -1.
  int first = 0;
  while (first + size.y < Count() && p.x >= Column(first + size.y)) first += size.y;
  const int item = first + p.y;
  return item < Count() ? item : -1;
}

void TRadioButtons::MoveSel(int item) {
  sel_ = item;
  value_ = static_cast<uint16_t>(item);
  DrawView();
}

void TRadioButtons::SetValue(uint16_t value) {
  // A value outside the items is kept and handed back by GetData, but marks no item; the cursor
  // then stays where it was.
  value_ = value;
  if (value < Count()) sel_ = value;
  DrawView();
}

void TRadioButtons::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if ((options & ofSelectable) == 0 || Count() == 0) return;
  if (event.what == evMouseDown) {
    const int item = FindSel(MakeLocal(event.mouse.where));
    if (item >= 0) {
      // Only the cursor moves on the press. The choice follows after the loop, if the button is
      // let go over the same item.
      sel_ = item;
      DrawView();
    }
    do {
      if (FindSel(MakeLocal(event.mouse.where)) == sel_) {
        ShowCursor();
      } else {
        HideCursor();
      }
    } while (MouseEvent(event, evMouseMove));
    ShowCursor();
    // A press that hit no item leaves sel_ at its old place, so item must be checked as well, or
    // letting go over that old item would choose it.
    if (item >= 0 && FindSel(MakeLocal(event.mouse.where)) == sel_) MoveSel(sel_);
    ClearEvent(event);
    return;
  }
  if (event.what != evKeyDown) return;
  const bool focused = GetState(sfFocused);
  int target = -1;
  if (focused) {
    switch (event.keyDown.keyCode) {
      case kb::kUp:
        target = sel_ > 0 ? sel_ - 1 : Count() - 1;
        break;
      case kb::kDown:
        target = sel_ + 1 < Count() ? sel_ + 1 : 0;
        break;
      case kb::kRight:
        // From the last column Right goes to the first column, one row down. With 7 items in 3
        // rows, item 4 leads to (4 + 1) % 3 = 2.
        target = sel_ + size.y < Count() ? sel_ + size.y : (sel_ + 1) % size.y;
        // Needed when there are fewer items than rows: with 2 items in 3 rows, item 1 gives 2,
        // which does not exist.
        if (target >= Count()) target = 0;
        break;
      case kb::kLeft:
        if (sel_ >= size.y) {
          target = sel_ - size.y;
        } else {
          // From the first column Left goes to the last column, one row up, cut to the last item.
          // With 7 items in 3 rows the last column starts at 6, so item 1 leads to 6, and item 2
          // gives 7, cut to 6.
          const int lastColumnStart = ((Count() - 1) / size.y) * size.y;
          target = lastColumnStart + (sel_ > 0 ? sel_ - 1 : size.y - 1);
          if (target >= Count()) target = Count() - 1;
        }
        break;
      default:
        break;
    }
  }
  if (target >= 0) {
    MoveSel(target);
    ClearEvent(event);
    return;
  }
  const bool plain =
      focused || (Owner() != nullptr && Owner()->phase() == TGroup::Phase::kPostProcess);
  for (int item = 0; item < Count(); ++item) {
    if (IsHotKey(event, items_[static_cast<std::size_t>(item)], plain)) {
      // The choice moves only if the cluster gets the focus, but the key is used up either way.
      if (Focus()) MoveSel(item);
      ClearEvent(event);
      return;
    }
  }
  if (focused && event.keyDown.CharCode() == ' ') {
    MoveSel(sel_);
    ClearEvent(event);
  }
}

void TRadioButtons::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  if ((state & (sfSelected | sfFocused | sfDisabled)) != 0) DrawView();
}

std::size_t TRadioButtons::DataSize() {
  return sizeof(uint16_t);
}

void TRadioButtons::GetData(void* rec) {
  WriteWord(rec, value_);
}

void TRadioButtons::SetData(const void* rec) {
  SetValue(ReadWord(rec));
}

}  // namespace kavelo
