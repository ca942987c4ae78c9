/*
 * Paints a framed button row by row and turns a mouse press into a command event. HandleEvent sets
 * pressed_ and redraws on both sides of its tracking loop; Draw reads that flag to pick the frame.
 */
#include "tv/push_button.h"

namespace kavelo {

TPushButton::TPushButton(const TRect& bounds, std::string_view title, uint16_t command,
                         uint8_t flags)
    : TButton(bounds, title, command, flags) {}

void TPushButton::Draw() {
  const uint16_t colors = FaceColors();
  const uint8_t attr = static_cast<uint8_t>(colors);
  const FrameChars& f = pressed_ ? kPressedFrame : (IsDefault() ? kDefaultFrame : kNormalFrame);
  const int right = size.x - 1;
  const int bottom = size.y - 1;
  TDrawBuffer b;
  for (int y = 0; y < size.y; ++y) {
    if (y == 0) {
      b.MoveChar(0, f.top, attr, size.x);
      b.PutChar(0, f.topLeft);
      b.PutChar(right, f.topRight);
    } else if (y == bottom) {
      b.MoveChar(0, f.bottom, attr, size.x);
      b.PutChar(0, f.bottomLeft);
      b.PutChar(right, f.bottomRight);
    } else {
      b.MoveChar(0, ' ', attr, size.x);
      b.PutChar(0, f.left);
      b.PutChar(right, f.right);
      // With three rows, size.y / 2 is 1, the row between the frame lines.
      if (y == size.y / 2) DrawTitle(b, right, 0, colors);
    }
    WriteLine(0, y, size.x, 1, b);
  }
}

void TPushButton::HandleEvent(TEvent& event) {
  FollowCommandState();
  if (event.what != evMouseDown) {
    TButton::HandleEvent(event);
    return;
  }
  if (GetState(sfDisabled)) {
    ClearEvent(event);
    return;
  }
  pressed_ = true;
  DrawView();
  // MouseEvent returns false on release, which ends the wait; moves are swallowed.
  while (MouseEvent(event, evMouseMove)) {
  }
  pressed_ = false;
  DrawView();
  // Rewritten in place, so the caller's event goes on as the command.
  event = TEvent{};
  event.what = evCommand;
  event.message.command = command_;
  event.message.infoPtr = this;
}

}  // namespace kavelo
