#include "tv/desktop.h"

#include <vector>

#include "tv/background.h"
#include "tv/window.h"
#include "tv/window_place.h"

namespace kavelo {

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  options &= static_cast<uint16_t>(~ofBuffered);
  background = new TBackground(GetExtent(), TBackground::kDefaultPattern);
  Insert(background);
}

namespace {

TRect PlaceOf(const TWindow& window, TPoint desk) {
  return WindowPlace(window.designBounds, window.growLimit, window.options, desk);
}

}  // namespace

void TDeskTop::PlaceInserted(TView* view) {
  auto* window = dynamic_cast<TWindow*>(view);
  if (window == nullptr) {
    TGroup::PlaceInserted(view);
    return;
  }
  const TRect place = PlaceOf(*window, size);
  if (!(place == window->GetBounds())) window->ChangeBounds(place);
}

void TDeskTop::ChangeBounds(const TRect& bounds) {
  const TPoint delta = (bounds.b - bounds.a) - size;
  SetBounds(bounds);
  FreeBuffer();
  const std::vector<TView*> views = Subviews();
  for (TView* v : views) {
    TRect r;
    if (auto* window = dynamic_cast<TWindow*>(v)) {
      r = PlaceOf(*window, size);
    } else {
      v->CalcBounds(r, delta);
    }
    v->ChangeBounds(r);
  }
}

void TDeskTop::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmNext:
      if (Current() != nullptr && Current() != background && Valid(cmReleasedFocus)) {
        Current()->PutInFrontOf(background);
      }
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
