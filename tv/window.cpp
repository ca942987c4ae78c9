/*
 * Runs a framed window: it paints its title and frame, picks a palette and turns commands, keys
 * and broadcasts into moves, zooms, closing and selection. Events pass through the group's own
 * handling first, and the window acts on what is left in the same record. SizeLimits feeds both
 * dragging and Zoom, so an override of it changes both.
 */
#include "tv/window.h"

#include "platform/input_event.h"
#include "tv/frame.h"

namespace kavelo {

namespace {
const TPalette kBlueWindow("\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F");
const TPalette kCyanWindow("\x10\x11\x12\x13\x14\x15\x16\x17");
const TPalette kGrayWindow("\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F");
}  // namespace

TWindow::TWindow(const TRect& bounds, std::string_view title, int number)
    : TGroup(bounds),
      number(number),
      zoomRect(GetBounds()),
      designBounds(bounds),
      growLimit(size),
      title_(title) {
  state_ |= sfShadow;
  options |= ofSelectable | ofTopSelect;
  growMode = gfGrowAll | gfGrowRel;
  frame = new TFrame(GetExtent());
  Insert(frame);
}

void TWindow::SetTitle(std::string_view title) {
  title_ = title;
  if (frame != nullptr) frame->DrawView();
}

const TPalette& TWindow::GetPalette() const {
  switch (palette) {
    case wpCyanWindow:
      return kCyanWindow;
    case wpGrayWindow:
      return kGrayWindow;
    default:
      return kBlueWindow;
  }
}

void TWindow::Close() {
  if (!Valid(cmClose)) return;
  // SetTitle tests this pointer, so a title set during teardown is stored but not drawn.
  frame = nullptr;
  if (Owner() != nullptr) {
    Owner()->Destroy(this);
  } else {
    delete this;
  }
}

void TWindow::Zoom() {
  TPoint min, max;
  SizeLimits(min, max);
  // The current size alone decides the direction. With a maximum of 80x23, a 40x10 window saves
  // its bounds and fills 80x23; the next call finds the sizes equal and restores 40x10.
  if (size != max) {
    zoomRect = GetBounds();
    Locate(TRect(TPoint{0, 0}, max));
  } else {
    Locate(zoomRect);
  }
}

TRect TWindow::DragLimits() const {
  return Owner() != nullptr ? Owner()->GetExtent() : GetBounds();
}

TPoint TWindow::MinimumSize() {
  TPoint min, max;
  SizeLimits(min, max);
  return min;
}

TPoint TWindow::MaximumSize() {
  TPoint min, max;
  SizeLimits(min, max);
  return max;
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
  TView::SizeLimits(min, max);
  min = kMinWinSize;
}

void TWindow::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.what == evCommand) {
    const bool forMe = event.message.infoPtr == nullptr || event.message.infoPtr == this;
    switch (event.message.command) {
      case cmResize:
        if ((flags & (wfMove | wfGrow)) != 0 && forMe) {
          uint8_t mode = dragMode;
          // Flags add to the window's own dragMode; with only wfMove set, dmDragGrow is not added
          // here.
          if ((flags & wfMove) != 0) mode |= dmDragMove;
          if ((flags & wfGrow) != 0) mode |= dmDragGrow;
          DragView(event, mode, DragLimits(), MinimumSize(), MaximumSize());
          ClearEvent(event);
        }
        break;
      case cmClose:
        if ((flags & wfClose) != 0 && forMe) {
          if (!GetState(sfModal)) {
            ClearEvent(event);
            Close();  // deletes this window: nothing may follow
            return;
          }
          // The record is reused for cmCancel, so it must be queued before ClearEvent. The null
          // infoPtr ties it to no particular window.
          event.what = evCommand;
          event.message.command = cmCancel;
          event.message.infoPtr = nullptr;
          PutEvent(event);
          ClearEvent(event);
        }
        break;
      case cmZoom:
        if ((flags & wfZoom) != 0 && forMe) {
          Zoom();
          ClearEvent(event);
        }
        break;
      default:
        break;
    }
  } else if (event.what == evKeyDown) {
    if (event.keyDown.keyCode == kb::kTab) {
      FocusNext(true);
      ClearEvent(event);
    } else if (event.keyDown.keyCode == kb::kShiftTab) {
      FocusNext(false);
      ClearEvent(event);
    }
  } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum &&
             event.message.infoInt == number && number != wnNoNumber &&
             (options & ofSelectable) != 0) {
    Select();
    ClearEvent(event);
  }
}

void TWindow::SetState(uint16_t state, bool enable) {
  TGroup::SetState(state, enable);
  // Selection drags activation along, on or off. The nested call goes through the virtual
  // SetState, so overrides see sfActive too.
  if ((state & sfSelected) != 0) SetState(sfActive, enable);
}

}  // namespace kavelo
