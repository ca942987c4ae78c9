/*
 * Draws a window's border from one reused line buffer and turns mouse presses on it into window
 * actions. The owner supplies the flags, number, title and size limits, so the frame stores none
 * of them. Drawing and hit testing take the icon columns from the same constants and must stay in
 * step. Close and zoom are posted as commands that name the window in infoPtr, while moving and
 * resizing run at once in DragView.
 */
#include "tv/frame.h"

#include <algorithm>
#include <string>

#include "tv/window.h"

namespace kavelo {

namespace {
const TPalette kFramePalette("\x01\x01\x02\x02\x03");

constexpr uint8_t cPassiveFrame = 1;
constexpr uint8_t cPassiveTitle = 2;
constexpr uint8_t cActiveFrame = 3;
constexpr uint8_t cActiveTitle = 4;
constexpr uint8_t cIcons = 5;

// Line characters (code page 437): corners, edges, for the single and the double line.
struct LineSet {
  uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};
constexpr LineSet kSingle{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
constexpr LineSet kDouble{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};
constexpr uint8_t kCloseMark = 0xFE;     // ■
constexpr uint8_t kZoomMark = 0x18;      // ↑
constexpr uint8_t kUnzoomMark = 0x12;    // ↕
constexpr uint8_t kResizeCorner = 0xD9;  // ┘ of the resize corner (drawn in icon colour)
}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  eventMask |= evBroadcast | evMouseUp;
}

const TPalette& TFrame::GetPalette() const {
  return kFramePalette;
}

// Gives nullptr when there is no owner or the owner is not a TWindow; Draw then shows a bare
// border and HandleEvent does nothing.
TWindow* TFrame::Window() const {
  return dynamic_cast<TWindow*>(Owner());
}

void TFrame::Draw() {
  TWindow* w = Window();
  const bool active = GetState(sfActive);
  const bool dragging = GetState(sfDragging);
  // A dragged window changes to the single line but keeps its active colours.
  const LineSet& lines = active && !dragging ? kDouble : kSingle;
  const uint8_t frameAttr = MapColor(active ? cActiveFrame : cPassiveFrame);
  const uint8_t titleAttr = MapColor(active ? cActiveTitle : cPassiveTitle);
  const uint8_t iconAttr = MapColor(cIcons);
  const int width = size.x;
  if (width <= 0 || size.y <= 0) return;

  TDrawBuffer b;
  // Top line: corners, line, title, icons, number.
  b.MoveChar(0, lines.horizontal, frameAttr, width);
  // PutChar replaces just the character, so the corners keep the frame colour set by the fill.
  b.PutChar(0, lines.topLeft);
  b.PutChar(width - 1, lines.topRight);
  const uint8_t flags = w != nullptr ? w->flags : 0;
  // The title may use columns left to right - 1; each icon and the number drawn below narrows that
  // span.
  int left = 1;
  int right = width - 1;
  // The icon takes columns 2 to 4 and the title area then starts at 6, leaving one column of line
  // between them.
  if (active && (flags & wfClose) != 0 && width > kCloseIconX + kIconWidth + 1) {
    b.MoveChar(kCloseIconX, '[', frameAttr, 1);
    b.MoveChar(kCloseIconX + 1, kCloseMark, iconAttr, 1);
    b.MoveChar(kCloseIconX + 2, ']', frameAttr, 1);
    left = kCloseIconX + kIconWidth + 1;
  }
  // Adding left keeps the two icons apart. At width 40 the icon takes columns 35 to 37 and right
  // becomes 34.
  if (active && (flags & wfZoom) != 0 && width > kZoomIconFromRight + left) {
    const int x = width - kZoomIconFromRight;
    TPoint min, max;
    w->SizeLimits(min, max);
    b.MoveChar(x, '[', frameAttr, 1);
    b.MoveChar(x + 1, w->size == max ? kUnzoomMark : kZoomMark, iconAttr, 1);
    b.MoveChar(x + 2, ']', frameAttr, 1);
    right = x - 1;
  }
  const int number = w != nullptr ? w->number : wnNoNumber;
  // Just one digit fits, so numbers from 10 up are not shown. With right at 34 the digit goes to
  // column 32 and right becomes 31.
  if (number > 0 && number < 10 && right - 3 > left) {
    right -= 2;
    b.MoveChar(right, static_cast<uint8_t>('0' + number), frameAttr, 1);
    right -= 1;
  }
  const std::string title = w != nullptr ? w->GetTitle() : std::string();
  if (!title.empty()) {
    std::string shown = " " + title + " ";
    const int room = std::max(0, right - left);
    if (static_cast<int>(shown.size()) > room) shown.resize(static_cast<std::size_t>(room));
    // Centres within the free span, not the whole width: with left 6, right 31 and a shown title
    // of 8 characters, room is 25 and x is 6 + 17 / 2 = 14.
    const int x = left + (room - static_cast<int>(shown.size())) / 2;
    b.MoveStr(x, shown, titleAttr);
  }
  WriteLine(0, 0, width, 1, b);

  // Middle lines: sides and the interior.
  b.MoveChar(0, ' ', frameAttr, width);
  b.PutChar(0, lines.vertical);
  b.PutChar(width - 1, lines.vertical);
  // The same buffer line serves all rows between the top and bottom lines.
  if (size.y > 2) WriteLine(0, 1, width, size.y - 2, b);

  // Bottom line, with the resize corner of an active window that can grow.
  if (size.y > 1) {
    b.MoveChar(0, lines.horizontal, frameAttr, width);
    b.PutChar(0, lines.bottomLeft);
    b.PutChar(width - 1, lines.bottomRight);
    if (active && (flags & wfGrow) != 0) b.MoveChar(width - 1, kResizeCorner, iconAttr, 1);
    WriteLine(0, size.y - 1, width, 1, b);
  }
}

void TFrame::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  // Draw picks its lines and colours from these two states, so other changes need no redraw here.
  if ((state & (sfActive | sfDragging)) != 0) DrawView();
}

void TFrame::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  TWindow* w = Window();
  // Tested after the base call, which may have cleared the event.
  if (w == nullptr || event.what != evMouseDown || !GetState(sfActive)) return;
  const TPoint mouse = MakeLocal(event.mouse.where);
  const uint8_t flags = w->flags;
  if (mouse.y == 0) {
    if ((flags & wfClose) != 0 && mouse.x >= kCloseIconX && mouse.x < kCloseIconX + kIconWidth) {
      ClearEvent(event);
      TEvent close;
      close.what = evCommand;
      close.message.command = cmClose;
      close.message.infoPtr = w;
      PutEvent(close);
      return;
    }
    const int zoomX = size.x - kZoomIconFromRight;
    // A double click zooms from anywhere in the top line except the close icon; it must be tested
    // before the move, or it would start a drag.
    if ((flags & wfZoom) != 0 &&
        (event.mouse.doubleClick || (mouse.x >= zoomX && mouse.x < zoomX + kIconWidth))) {
      ClearEvent(event);
      TEvent zoom;
      zoom.what = evCommand;
      zoom.message.command = cmZoom;
      zoom.message.infoPtr = w;
      PutEvent(zoom);
      return;
    }
    if ((flags & wfMove) != 0) {
      w->DragView(event, static_cast<uint8_t>(w->dragMode | dmDragMove), w->DragLimits(),
                  w->MinimumSize(), w->MaximumSize());
      ClearEvent(event);
    }
  } else if (mouse.y == size.y - 1 && mouse.x >= size.x - 2 && (flags & wfGrow) != 0) {
    w->DragView(event, static_cast<uint8_t>(w->dragMode | dmDragGrow), w->DragLimits(),
                w->MinimumSize(), w->MaximumSize());
    ClearEvent(event);
  }
}

}  // namespace kavelo
