#pragma once
// TDeskTop: the group between menu bar and status line that holds the windows, over a
// background. cmNext sends the current window to the back, cmPrev brings the backmost
// window to the front. Windows get their place by their design bounds and grow limit
// (window_place.h) when they are inserted and whenever the desktop changes its size, so
// that a resize centres and grows again what is open.

#include "tv/group.h"

namespace kavelo {

class TBackground;

class TDeskTop : public TGroup {
 public:
  explicit TDeskTop(const TRect& bounds);

  void HandleEvent(TEvent& event) override;
  void ChangeBounds(const TRect& bounds) override;

  TBackground* background = nullptr;

 protected:
  void PlaceInserted(TView* view) override;
};

}  // namespace kavelo
