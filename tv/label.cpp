/*
 * Draws a caption and passes the focus on to the linked control after a click or hot key. The
 * group's focus broadcasts make it compare light_ with the link's focus state and redraw only on a
 * change.
 */
#include "tv/label.h"

#include "tv/group.h"
#include "tv/hot_key.h"

namespace kavelo {

namespace {
const TPalette kLabelPalette("\x07\x08\x09\x09");
// The label's text starts one column in.
constexpr int kTextIndent = 1;
}  // namespace

TLabel::TLabel(const TRect& bounds, std::string_view text, TView* link)
    : TStaticText(bounds, text), link_(link) {
  // The label sees keys both before and after the focused view; only the second pass accepts the
  // plain letter.
  options |= ofPreProcess | ofPostProcess;
  eventMask |= evBroadcast;
}

const TPalette& TLabel::GetPalette() const {
  return kLabelPalette;
}

void TLabel::Draw() {
  // Each value packs two palette indexes: 0x0402 means 2 for the text and 4 for the hot letter.
  const uint16_t color = light_ ? GetColor(0x0402) : GetColor(0x0301);
  TDrawBuffer b;
  b.MoveChar(0, ' ', static_cast<uint8_t>(color), size.x);
  b.MoveCStr(kTextIndent, text_, color, size.x - kTextIndent);
  WriteLine(0, 0, size.x, 1, b);
}

void TLabel::FocusLink(TEvent& event) {
  if (link_ != nullptr && (link_->options & ofSelectable) != 0 && !link_->GetState(sfDisabled)) {
    link_->Focus();
  }
  // The event is used up even when the link cannot take the focus.
  ClearEvent(event);
}

void TLabel::HandleEvent(TEvent& event) {
  TStaticText::HandleEvent(event);
  if (event.what == evMouseDown) {
    FocusLink(event);
  } else if (event.what == evKeyDown) {
    const bool plain = Owner() != nullptr && Owner()->phase() == TGroup::Phase::kPostProcess;
    if (IsHotKey(event, text_, plain)) FocusLink(event);
  } else if (event.what == evBroadcast) {
    if (event.message.command == cmReceivedFocus || event.message.command == cmReleasedFocus) {
      const bool light = link_ != nullptr && link_->GetState(sfFocused);
      if (light != light_) {
        light_ = light;
        DrawView();
      }
    }
  }
}

}  // namespace kavelo
