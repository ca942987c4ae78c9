#pragma once
// TDeskTop: the group between menu bar and status line that holds the windows, over a
// background. cmNext sends the current window to the back, cmPrev brings the backmost
// window to the front. It places its windows for the 80x23 desktop of the 80x25 screen
// (window_place.h), so that a resize centres and grows again what is open.

#include "tv/group.h"

namespace kavelo {

class TBackground;

class TDeskTop : public TGroup {
 public:
  explicit TDeskTop(const TRect& bounds);

  void HandleEvent(TEvent& event) override;

  TBackground* background = nullptr;

 protected:
  TPoint WindowDesignSize() const override;
};

}  // namespace kavelo
