/*
 * Keeps a stack of windows over a background: the constructor inserts the background first, at the
 * bottom, and the cycling commands reorder the windows above it after the base handler has left
 * the command unused.
 */
#include "tv/desktop.h"

#include "tv/background.h"
#include "tv/window_place.h"

namespace kavelo {

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  // TGroup's constructor sets ofBuffered; with it cleared, Draw goes straight to Redraw.
  options &= static_cast<uint16_t>(~ofBuffered);
  background = new TBackground(GetExtent(), TBackground::kDefaultPattern);
  Insert(background);
}

TPoint TDeskTop::WindowDesignSize() const {
  return kDesignDesk;
}

void TDeskTop::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmNext:
      if (Current() != nullptr && Current() != background && Valid(cmReleasedFocus)) {
        Current()->PutInFrontOf(background);
      }
      // Cleared even when no window moved.
      ClearEvent(event);
      break;
    case cmPrev: {
      TView* backmost = background != nullptr ? background->PrevView() : nullptr;
      if (backmost != nullptr) backmost->Select();
      ClearEvent(event);
      break;
    }
    default:
      break;
  }
}

}  // namespace kavelo
