#pragma once
// TClockView: the time of day as hh:mm:ss, right-aligned in its columns. Update (called
// from the application's Idle) asks the time source and redraws when the second changed.
// The time source is injectable so that tests see a fixed time.

#include <functional>
#include <string>

#include "tv/view.h"

namespace kavelo {

struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool operator==(const TimeOfDay&) const = default;
};

using TimeSource = std::function<TimeOfDay()>;

// The local time of day of the machine.
TimeOfDay LocalTimeOfDay();

class TClockView : public TView {
 public:
  explicit TClockView(const TRect& bounds, TimeSource source = LocalTimeOfDay);

  void Draw() override;
  void Update();
  // The text shown: hh:mm:ss.
  const std::string& Text() const { return text_; }

 private:
  static std::string Format(const TimeOfDay& time);

  TimeSource source_;
  std::string text_;
};

}  // namespace kavelo
