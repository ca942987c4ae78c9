/*
 * Shows a value as a thumb on a bar and changes it by clicks and dragging. GetPos maps the value
 * to a cell, PartAt maps a mouse cell to a part, and HandleEvent joins them in its two mouse
 * loops. The setters all go through SetParams, which keeps min <= value <= max, redraws, and
 * reports a changed value through ScrollDraw and Notify. Notify calls the owner directly, so the
 * owner's handlers have run before SetValue returns.
 */
#include "tv/scroll_bar.h"

#include <algorithm>

#include "tv/group.h"

namespace kavelo {

namespace {
const TPalette kScrollBarPalette("\x04\x05\x05");
constexpr std::array<uint8_t, 5> kVerticalChars = {0x1E, 0x1F, 0xB1, 0xFE, 0xB2};
constexpr std::array<uint8_t, 5> kHorizontalChars = {0x11, 0x10, 0xB1, 0xFE, 0xB2};
constexpr uint8_t kPageColor = 1;
constexpr uint8_t kArrowColor = 2;
constexpr uint8_t kThumbColor = 3;
constexpr int kMinLength = 3;
}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
  // The direction decides which edges follow the owner: a vertical bar keeps to the right edge and
  // stretches in height, a horizontal one keeps to the bottom and stretches in width.
  if (Vertical()) {
    growMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
    chars_ = kVerticalChars;
  } else {
    growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    chars_ = kHorizontalChars;
  }
}

const TPalette& TScrollBar::GetPalette() const {
  return kScrollBarPalette;
}

int TScrollBar::GetSize() const {
  // The minimum leaves room for two arrows and one thumb cell, so the cell arithmetic never gets a
  // negative length.
  return std::max(kMinLength, Vertical() ? size.y : size.x);
}

int TScrollBar::GetPos() const {
  const int range = maxValue_ - minValue_;
  if (range == 0) return 1;
  // Half the range is added to round to the nearest cell. With length 10 and range 0 to 100, value
  // 50 gives (50 * 7 + 50) / 100 + 1 = 5, and value 100 gives 8, the last cell before the arrow.
  return ((value_ - minValue_) * (GetSize() - 3) + range / 2) / range + 1;
}

void TScrollBar::Draw() {
  DrawPos(GetPos());
}

// The cell is a parameter so that dragging can show the thumb away from the place that value_
// gives it.
void TScrollBar::DrawPos(int pos) {
  const int last = GetSize() - 1;
  TDrawBuffer b;
  b.MoveChar(0, chars_[0], static_cast<uint8_t>(GetColor(kArrowColor)), 1);
  if (maxValue_ == minValue_) {
    b.MoveChar(1, chars_[4], static_cast<uint8_t>(GetColor(kPageColor)), last - 1);
  } else {
    b.MoveChar(1, chars_[2], static_cast<uint8_t>(GetColor(kPageColor)), last - 1);
    b.MoveChar(pos, chars_[3], static_cast<uint8_t>(GetColor(kThumbColor)), 1);
  }
  b.MoveChar(last, chars_[1], static_cast<uint8_t>(GetColor(kArrowColor)), 1);
  if (Vertical()) {
    // A vertical bar is one column: its cells are the buffer's, one per row.
    WriteBuf(0, 0, 1, std::min(size.y, kMaxViewWidth), b.Data());
  } else {
    WriteLine(0, 0, size.x, size.y, b);
  }
}

int TScrollBar::PartAt(TPoint mouse, int thumb) const {
  TRect extent = GetExtent();
  // One cell around the bar still counts, so a slightly slipping mouse does not lose its part.
  extent.Grow(1, 1);
  if (!extent.Contains(mouse)) return -1;
  const int mark = Vertical() ? mouse.y : mouse.x;
  if (mark == thumb && maxValue_ != minValue_) return sbIndicator;
  int part;
  if (mark < 1) {
    part = sbLeftArrow;
  } else if (mark < thumb) {
    part = sbPageLeft;
  } else if (mark < GetSize() - 1) {
    part = sbPageRight;
  } else {
    part = sbRightArrow;
  }
  // The vertical parts lie 4 above the horizontal ones: sbPageRight, 3, becomes sbPageDown, 7.
  return Vertical() ? part + (sbUpArrow - sbLeftArrow) : part;
}

int TScrollBar::ScrollStep(int part) const {
  const bool page =
      part == sbPageLeft || part == sbPageRight || part == sbPageUp || part == sbPageDown;
  const int step = page ? pageStep_ : arrowStep_;
  const bool backwards =
      part == sbLeftArrow || part == sbPageLeft || part == sbUpArrow || part == sbPageUp;
  return backwards ? -step : step;
}

void TScrollBar::Notify(uint16_t command) {
  if (Owner() == nullptr) return;
  TEvent event;
  event.what = evBroadcast;
  event.message.command = command;
  event.message.infoPtr = this;
  event.mouse.where = mouseWhere_;
  Owner()->HandleEvent(event);
}

void TScrollBar::ScrollDraw() {
  Notify(cmScrollBarChanged);
}

void TScrollBar::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evMouseDown) {
    mouseWhere_ = event.mouse.where;
    Notify(cmScrollBarClicked);
    int thumb = GetPos();
    const int part = PartAt(MakeLocal(event.mouse.where), thumb);
    if (part != sbIndicator) {
      do {
        mouseWhere_ = event.mouse.where;
        // The thumb's place is taken anew on each round. Paging stops once the thumb reaches the
        // mouse, because the part there is no longer the one pressed.
        if (part >= 0 && PartAt(MakeLocal(event.mouse.where), GetPos()) == part) {
          SetValue(value_ + ScrollStep(part));
        }
      } while (MouseEvent(event, evMouseAuto));
    } else {
      TRect extent = GetExtent();
      extent.Grow(1, 1);
      const int last = GetSize() - 1;
      bool tracking = true;
      do {
        mouseWhere_ = event.mouse.where;
        const TPoint mouse = MakeLocal(event.mouse.where);
        tracking = extent.Contains(mouse);
        // Outside the bar the thumb springs back to the place of the unchanged value.
        const int at =
            tracking ? std::clamp(Vertical() ? mouse.y : mouse.x, 1, last - 1) : GetPos();
        if (at != thumb) {
          thumb = at;
          DrawPos(thumb);
        }
      } while (MouseEvent(event, evMouseMove));
      mouseWhere_ = event.mouse.where;
      const int track = last - 1;  // the cells the thumb can take
      // A track of one cell would make the divisor below zero.
      if (tracking && track > 1) {
        // This reverses GetPos, rounded. With length 10 and range 0 to 100, track is 8 and cell 5
        // gives (4 * 100 + 3) / 7 = 57, which GetPos maps back to cell 5.
        SetValue(((thumb - 1) * (maxValue_ - minValue_) + (track - 1) / 2) / (track - 1) +
                 minValue_);
      }
      DrawView();
    }
    ClearEvent(event);
  }
}

void TScrollBar::SetParams(int value, int min, int max, int pageStep, int arrowStep) {
  // Must come before the clamp, which requires min <= max.
  max = std::max(max, min);
  value = std::clamp(value, min, max);
  const int oldValue = value_;
  if (oldValue != value || minValue_ != min || maxValue_ != max) {
    value_ = value;
    minValue_ = min;
    maxValue_ = max;
    DrawView();
    // A new range alone is redrawn but not broadcast, unless it forces the value to change. The
    // steps are stored after this, so a handler of the broadcast still reads the old ones.
    if (oldValue != value) ScrollDraw();
  }
  pageStep_ = pageStep;
  arrowStep_ = arrowStep;
}

void TScrollBar::SetValue(int value) {
  SetParams(value, minValue_, maxValue_, pageStep_, arrowStep_);
}

void TScrollBar::SetRange(int min, int max) {
  SetParams(value_, min, max, pageStep_, arrowStep_);
}

void TScrollBar::SetStep(int pageStep, int arrowStep) {
  SetParams(value_, minValue_, maxValue_, pageStep, arrowStep);
}

}  // namespace kavelo
