#pragma once
// TClockView: the time of day as hh:mm:ss in the last 9 columns of the menu bar row. Update
// (called from Idle) redraws it when the second has changed.

#include <ctime>
#include <string>

#include "tv/view.h"

namespace kavelo {

class TClockView : public TView {
 public:
  static constexpr int kWidth = 9;

  explicit TClockView(const TRect& bounds);

  void Draw() override;
  // Colour 1: the menu bar's normal text.
  const TPalette& GetPalette() const override;
  // Takes the time of day; redraws when the text changed.
  void Update();

  // The text of a time of day: " hh:mm:ss" (9 columns).
  static std::string TimeText(const std::tm& local);

 private:
  std::string text_;
};

// The bounds of the clock view in the application's extent: the last 9 columns of the top
// row.
TRect ClockBounds(const TRect& extent);

}  // namespace kavelo
