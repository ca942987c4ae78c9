#pragma once
// TFrame: the border of a window, with the title centred in the top line, the close icon
// at the left and the zoom icon at the right of the top line, the window number, and the
// resize corner. An active window has a double line, a passive one a single line. Its
// mouse handling moves, resizes, zooms and closes the window.

#include "tv/view.h"

namespace kavelo {

class TWindow;

class TFrame : public TView {
 public:
  explicit TFrame(const TRect& bounds);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;
  // Colours: 1 passive frame, 2 passive title, 3 active frame, 4 active title, 5 icons.
  const TPalette& GetPalette() const override;

  // Columns of the icons in the top line.
  static constexpr int kCloseIconX = 2;
  static constexpr int kIconWidth = 3;
  // The zoom icon starts this many columns before the right edge.
  static constexpr int kZoomIconFromRight = 5;

 private:
  TWindow* Window() const;
};

}  // namespace kavelo
