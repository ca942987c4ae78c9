/*
 * Draws a list from three numbers, the item count, the top item and the focused item, and keeps
 * them consistent as events arrive. Keys, mouse and scroll bar all lead to FocusItemNum, which
 * clamps the item and passes it to FocusItem to scroll, move the bar and redraw. SetRange has to
 * come first: the count starts at 0, and an empty list takes no focus.
 */
#include "tv/list_viewer.h"

#include <algorithm>

#include "platform/input_event.h"
#include "tv/group.h"
#include "tv/scroll_bar.h"

namespace kavelo {

namespace {
const TPalette kListViewerPalette("\x1A\x1A\x1B\x1C\x1D");
constexpr uint8_t kActiveColor = 1;
constexpr uint8_t kInactiveColor = 2;
constexpr uint8_t kFocusedColor = 3;
constexpr uint8_t kSelectedColor = 4;
constexpr int kTextColumn = 1;  // the texts start one column in
constexpr int kArrowStep = 1;
}  // namespace

TListViewer::TListViewer(const TRect& bounds, TScrollBar* vScrollBar)
    : TView(bounds), vScrollBar_(vScrollBar) {
  options |= ofFirstClick | ofSelectable;
  eventMask |= evBroadcast;
  // The bar's page is one row less than the view: with 10 rows it steps 9, while PgUp and PgDn
  // move by the full 10.
  if (vScrollBar_ != nullptr) vScrollBar_->SetStep(size.y - 1, kArrowStep);
}

const TPalette& TListViewer::GetPalette() const {
  return kListViewerPalette;
}

void TListViewer::Draw() {
  const bool active = GetState(sfSelected) && GetState(sfActive);
  const uint8_t normal = static_cast<uint8_t>(GetColor(active ? kActiveColor : kInactiveColor));
  const uint8_t focusedColor = static_cast<uint8_t>(GetColor(kFocusedColor));
  const uint8_t selectedColor = static_cast<uint8_t>(GetColor(kSelectedColor));
  TDrawBuffer b;
  for (int row = 0; row < size.y; ++row) {
    const int item = topItem_ + row;
    uint8_t color = normal;
    // An empty list has item 0 focused as well, so without the range_ check its first row would
    // get the cursor and the focus colour.
    if (active && item == focused_ && range_ > 0) {
      color = focusedColor;
      SetCursor(kTextColumn, row);
    } else if (item < range_ && IsSelected(item)) {
      // The focused item of an inactive list ends up here, because IsSelected is true for it
      // unless overridden.
      color = selectedColor;
    }
    b.MoveChar(0, ' ', color, size.x);
    if (item < range_) {
      b.MoveStr(kTextColumn, GetText(item, size.x - kTextColumn), color, size.x - kTextColumn);
    } else if (row == 0) {
      b.MoveStr(kTextColumn, kEmptyText, static_cast<uint8_t>(GetColor(kActiveColor)),
                size.x - kTextColumn);
    }
    WriteLine(0, row, size.x, 1, b);
  }
}

void TListViewer::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  if (vScrollBar_ != nullptr) vScrollBar_->SetStep(size.y - 1, kArrowStep);
  // Growing from 5 to 10 rows with 20 items and top 15 gives top 10, so items 10 to 19 fill the
  // view. A list shorter than the view gives a negative number, hence the 0.
  topItem_ = std::max(0, std::min(topItem_, range_ - size.y));
  // Shrinking to 5 rows with top 0 and item 8 focused gives top 4, which puts item 8 in the last
  // row.
  if (focused_ >= topItem_ + size.y) topItem_ = focused_ - size.y + 1;
  if (focused_ < topItem_) topItem_ = focused_;
}

// Does not check item against the range; FocusItemNum does that. Scrolls only as far as needed:
// with 5 rows and top 0, item 7 makes the top 3.
void TListViewer::FocusItem(int item) {
  focused_ = item;
  if (item < topItem_) {
    topItem_ = item;
  } else if (item >= topItem_ + size.y) {
    topItem_ = item - size.y + 1;
  }
  // focused_ is already set here, so a change broadcast from the bar finds equal values in
  // HandleEvent and goes no further.
  if (vScrollBar_ != nullptr) vScrollBar_->SetValue(item);
  DrawView();
}

void TListViewer::FocusItemNum(int item) {
  // std::clamp needs its lower bound not above the upper one, which 0 and -1 would break.
  if (range_ <= 0) return;
  FocusItem(std::clamp(item, 0, range_ - 1));
}

// The item is not passed on: the receiver finds the viewer in infoPtr and asks it for Focused().
void TListViewer::SelectItem(int /*item*/) {
  message(Owner(), evBroadcast, cmListItemSelected, this);
}

void TListViewer::SetRange(int range) {
  range_ = std::max(range, 0);
  // A focused item that no longer exists moves to the first item, not the last, and the top item
  // follows it.
  if (focused_ >= range_) focused_ = 0;
  if (topItem_ > focused_) topItem_ = focused_;
  if (vScrollBar_ != nullptr) {
    vScrollBar_->SetParams(focused_, 0, std::max(range_ - 1, 0), vScrollBar_->PageStep(),
                           vScrollBar_->ArrowStep());
  }
  DrawView();
}

void TListViewer::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evMouseDown) {
    // Read before the loop, because MouseEvent replaces the event.
    const bool doubleClick = event.mouse.doubleClick;
    int item = MakeLocal(event.mouse.where).y + topItem_;
    do {
      if (item != focused_) FocusItemNum(item);
      const TPoint mouse = MakeLocal(event.mouse.where);
      if (MouseInView(event.mouse.where)) {
        item = mouse.y + topItem_;
      } else if (mouse.y < 0) {
        // Above or below the view the focus moves one item per event, so holding the button there
        // keeps scrolling. Beside the view, item stays as it was.
        item = focused_ - 1;
      } else if (mouse.y >= size.y) {
        item = focused_ + 1;
      }
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
    // The loop works out item after focusing, so the last position is still to be applied.
    FocusItemNum(item);
    if (doubleClick && focused_ < range_) SelectItem(focused_);
    ClearEvent(event);
  } else if (event.what == evKeyDown) {
    if (event.keyDown.CharCode() == ' ' && focused_ < range_) {
      SelectItem(focused_);
      ClearEvent(event);
      return;
    }
    int item;
    switch (event.keyDown.keyCode) {
      case kb::kUp:
        item = focused_ - 1;
        break;
      case kb::kDown:
        item = focused_ + 1;
        break;
      case kb::kPgUp:
        item = focused_ - size.y;
        break;
      case kb::kPgDn:
        item = focused_ + size.y;
        break;
      case kb::kHome:
        item = topItem_;
        break;
      case kb::kEnd:
        item = topItem_ + size.y - 1;
        break;
      case kb::kCtrlPgUp:
        item = 0;
        break;
      case kb::kCtrlPgDn:
        item = range_ - 1;
        break;
      default:
        // Returns without clearing, so other views can still use the key.
        return;
    }
    FocusItemNum(item);
    ClearEvent(event);
  } else if (event.what == evBroadcast && (options & ofSelectable) != 0 && vScrollBar_ != nullptr &&
             event.message.infoPtr == vScrollBar_) {
    if (event.message.command == cmScrollBarClicked) {
      Focus();
    } else if (event.message.command == cmScrollBarChanged && vScrollBar_->Value() != focused_) {
      FocusItemNum(vScrollBar_->Value());
    }
  }
}

void TListViewer::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  if ((state & (sfSelected | sfActive | sfVisible)) != 0) {
    if (vScrollBar_ != nullptr) {
      // The bar shows only while the list is both active and visible; losing the selection alone
      // just changes the colours.
      if (GetState(sfActive) && GetState(sfVisible)) {
        vScrollBar_->Show();
      } else {
        vScrollBar_->Hide();
      }
    }
    DrawView();
  }
}

}  // namespace kavelo
