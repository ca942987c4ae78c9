#pragma once
// TDeskTop: the group between menu bar and status line that holds the windows, over a
// background. cmNext sends the current window to the back, cmPrev brings the backmost
// window to the front.

#include "tv/group.h"

namespace kavelo {

class TBackground;

class TDeskTop : public TGroup {
 public:
  explicit TDeskTop(const TRect& bounds);

  void HandleEvent(TEvent& event) override;

  TBackground* background = nullptr;
};

}  // namespace kavelo
