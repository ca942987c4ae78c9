/*
 * Draws a push button with its shadow and turns mouse, key and broadcast events into its command.
 * HandleEvent first brings the disabled state in line with the command, then decides whether to
 * call Press, the one place that sends the command. Which button is the default is settled by
 * broadcasts through the owner: a button gaining the focus grabs the role, and the one created
 * with bfDefault gives it up until the release.
 */
#include "tv/button.h"

#include <algorithm>

#include "tv/group.h"
#include "tv/hot_key.h"

namespace kavelo {

namespace {
const TPalette kButtonPalette("\x0A\x0B\x0C\x0D\x0E\x0E\x0E\x0F");
constexpr uint8_t kShadowColor = 8;
}  // namespace

TButton::TButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags)
    : TView(bounds),
      title_(title),
      command_(command),
      flags_(flags),
      amDefault_((flags & bfDefault) != 0) {
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  // Without broadcasts in the mask, cmDefault and the grab and release messages would not reach
  // HandleEvent.
  eventMask |= evBroadcast;
  if (!CommandEnabled(command)) SetState(sfDisabled, true);
}

const TPalette& TButton::GetPalette() const {
  return kButtonPalette;
}

void TButton::Draw() {
  DrawState(false);
}

void TButton::DrawTitle(TDrawBuffer& b, int faceEnd, int indent, uint16_t colors) const {
  const int right = size.x - 1;
  int left = 1;
  // With size.x 12 and the title "OK", right is 11 and left is (11 - 2 - 1) / 2 = 4; an indent of
  // 1 puts the title at column 5, with four blanks on either side. A title too long to centre
  // starts at 1.
  if ((flags_ & bfLeftJust) == 0) left = std::max(1, (right - CStrLen(title_) - 1) / 2);
  b.MoveCStr(indent + left, title_, colors, std::max(0, faceEnd - indent - left));
}

uint16_t TButton::FaceColors() const {
  // The order sets the precedence: disabled beats everything, and selected beats default. In an
  // inactive group both of these look normal.
  if (GetState(sfDisabled)) return GetColor(0x0404);
  if (GetState(sfActive)) {
    if (GetState(sfSelected)) return GetColor(0x0703);
    if (amDefault_) return GetColor(0x0602);
  }
  return GetColor(0x0501);
}

void TButton::DrawState(bool down) {
  const uint16_t colors = FaceColors();
  const uint8_t face = static_cast<uint8_t>(colors);
  const uint8_t shadow = static_cast<uint8_t>(GetColor(kShadowColor));
  const int right = size.x - 1;
  // The last row belongs to the shadow, so heights 2 and 3 put the title in row 0 and height 4 in
  // row 1.
  const int titleRow = size.y / 2 - 1;
  TDrawBuffer b;
  for (int y = 0; y <= size.y - 2; ++y) {
    b.MoveChar(0, ' ', face, size.x);
    b.PutAttribute(0, shadow);
    int indent = 1;
    // Held down, the face moves one column right and covers the shadow column, which is why the
    // title may then run up to size.x.
    if (down) {
      b.PutAttribute(1, shadow);
      indent = 2;
    } else {
      b.PutAttribute(right, shadow);
      b.PutChar(right, y == 0 ? kShadowTop : kShadowSide);
    }
    if (y == titleRow) DrawTitle(b, down ? size.x : right, indent, colors);
    WriteLine(0, y, size.x, 1, b);
  }
  b.MoveChar(0, ' ', shadow, 2);
  b.MoveChar(2, down ? ' ' : kShadowBottom, shadow, right - 1);
  WriteLine(0, size.y - 1, size.x, 1, b);
}

void TButton::MakeDefault(bool enable) {
  // The bfDefault button changes its role only through the broadcasts of others, so its own focus
  // sends nothing.
  if ((flags_ & bfDefault) != 0) return;
  message(Owner(), evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
  amDefault_ = enable;
  DrawView();
}

void TButton::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  // A change of sfDisabled is not drawn here; FollowCommandState draws after it.
  if ((state & (sfSelected | sfActive)) != 0) DrawView();
  if ((state & sfFocused) != 0) MakeDefault(enable);
}

void TButton::FollowCommandState() {
  const bool disabled = !CommandEnabled(command_);
  if (disabled != GetState(sfDisabled)) {
    SetState(sfDisabled, disabled);
    DrawView();
  }
}

void TButton::Press() {
  if ((flags_ & bfBroadcast) != 0) {
    message(Owner(), evBroadcast, command_, this);
  } else {
    TEvent event;
    event.what = evCommand;
    event.message.command = command_;
    event.message.infoPtr = this;
    PutEvent(event);
  }
}

void TButton::HandleEvent(TEvent& event) {
  // The face of the button, without the shadow column and row.
  TRect clickRect = GetExtent();
  ++clickRect.a.x;
  --clickRect.b.x;
  --clickRect.b.y;
  if (event.what == evMouseDown && !clickRect.Contains(MakeLocal(event.mouse.where))) {
    // A press on the shadow is used up here, so it neither presses the button nor gives it the
    // focus.
    ClearEvent(event);
  }
  if ((flags_ & bfGrabFocus) != 0) TView::HandleEvent(event);
  // Every event, not only the broadcast of a changed command set, brings the state in line
  // with the command: a key typed ahead must not press a button whose command was disabled.
  FollowCommandState();

  switch (event.what) {
    case evMouseDown:
      if (!GetState(sfDisabled)) {
        ++clickRect.b.x;  // the pressed face lies one column to the right
        bool down = false;
        // The first pass tests the press itself, so the button goes down at once. Dragging out
        // raises it and dragging back lowers it, with a redraw only on a change.
        do {
          const bool inside = clickRect.Contains(MakeLocal(event.mouse.where));
          if (down != inside) {
            down = inside;
            DrawState(down);
          }
        } while (MouseEvent(event, evMouseMove));
        // The last position seen before the release decides: letting go outside sends nothing.
        if (down) {
          Press();
          DrawState(false);
        }
      }
      ClearEvent(event);
      break;
    case evKeyDown: {
      // In the post-process phase the focused view has had its turn with the key, so the bare hot
      // letter may count.
      const bool plain = Owner() != nullptr && Owner()->phase() == TGroup::Phase::kPostProcess;
      if (GetState(sfDisabled)) break;
      if (IsHotKey(event, title_, plain) ||
          (GetState(sfFocused) && event.keyDown.CharCode() == ' ')) {
        Press();
        ClearEvent(event);
      }
      break;
    }
    case evBroadcast:
      switch (event.message.command) {
        case cmDefault:
          if (amDefault_ && !GetState(sfDisabled)) {
            Press();
            ClearEvent(event);
          }
          break;
        case cmGrabDefault:
        case cmReleaseDefault:
          // Only the bfDefault button answers: a grab takes its role away and a release gives it
          // back.
          if ((flags_ & bfDefault) != 0) {
            amDefault_ = event.message.command == cmReleaseDefault;
            DrawView();
          }
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

}  // namespace kavelo
