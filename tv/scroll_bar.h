#pragma once
// TScrollBar: a vertical (one column wide) or horizontal (one row high) bar with an arrow at
// each end, the page areas between them and a thumb whose place shows Value() between
// MinValue() and MaxValue(). A click on an arrow moves the value by the arrow step, a click
// on a page area by the page step (both repeat while the button is held), dragging the thumb
// sets the value from where it is let go. Every mouse press first broadcasts
// cmScrollBarClicked to the owner; every change of the value broadcasts cmScrollBarChanged.
// Both broadcasts carry the bar in infoPtr and the mouse position of the event that caused
// them in mouse.where (screen coordinates).

#include <array>
#include <cstdint>

#include "tv/view.h"

namespace kavelo {

// Parts of a scroll bar.
inline constexpr int sbLeftArrow = 0;
inline constexpr int sbRightArrow = 1;
inline constexpr int sbPageLeft = 2;
inline constexpr int sbPageRight = 3;
inline constexpr int sbUpArrow = 4;
inline constexpr int sbDownArrow = 5;
inline constexpr int sbPageUp = 6;
inline constexpr int sbPageDown = 7;
inline constexpr int sbIndicator = 8;

class TScrollBar : public TView {
 public:
  explicit TScrollBar(const TRect& bounds);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  // Colours: 1 page areas, 2 arrows, 3 thumb (dialog colours 4, 5, 5).
  const TPalette& GetPalette() const override;

  // Sets all parameters at once (max is raised to min, value kept within them) and redraws;
  // a changed value is broadcast.
  void SetParams(int value, int min, int max, int pageStep, int arrowStep);
  void SetValue(int value);
  void SetRange(int min, int max);
  void SetStep(int pageStep, int arrowStep);
  // Called after the value changed: broadcasts cmScrollBarChanged.
  virtual void ScrollDraw();
  // The change a click on part makes.
  virtual int ScrollStep(int part) const;

  int Value() const { return value_; }
  int MinValue() const { return minValue_; }
  int MaxValue() const { return maxValue_; }
  int PageStep() const { return pageStep_; }
  int ArrowStep() const { return arrowStep_; }
  bool Vertical() const { return size.x == 1; }

  // The thumb's cell (1 .. length - 2) and the bar's length (at least 3).
  int GetPos() const;
  int GetSize() const;

 private:
  void DrawPos(int pos);
  // The part under local point mouse, or -1 outside the bar.
  int PartAt(TPoint mouse, int thumb) const;
  void Notify(uint16_t command);

  int value_ = 0;
  int minValue_ = 0;
  int maxValue_ = 0;
  int pageStep_ = 1;
  int arrowStep_ = 1;
  TPoint mouseWhere_;  // the mouse of the event in hand, for the broadcasts
  // Start arrow, end arrow, page area, thumb, area of a bar that cannot move.
  std::array<uint8_t, 5> chars_;
};

}  // namespace kavelo
