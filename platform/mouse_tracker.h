#pragma once
// MouseTracker turns the terminal's mouse reports into the window system's mouse events: a
// press becomes kMouseDown (a double click when the same button is pressed again at the
// same cell within kDoubleClickMs), a release kMouseUp, a move while a button is held
// kMouseMove (once per cell), a held button kMouseAuto every kAutoRepeatMs after
// kAutoDelayMs, and the wheel kMouseWheel.

#include <cstdint>
#include <deque>

#include "platform/input_event.h"

namespace kavelo {

// One report as the terminal sends it; cells count from 0.
struct MouseReport {
  enum class Action : uint8_t { kPress, kRelease, kMotion, kWheelUp, kWheelDown };
  Action action = Action::kPress;
  uint8_t button = 0;  // kMouse* mask of the button pressed or released; 0: not known
  uint8_t shiftState = 0;
  CellPoint where;
};

class MouseTracker {
 public:
  static constexpr int64_t kDoubleClickMs = 440;  // eight ticks of the PC clock
  static constexpr int64_t kAutoDelayMs = 440;
  static constexpr int64_t kAutoRepeatMs = 55;  // one tick of the PC clock
  static constexpr int64_t kNoDeadline = INT64_MAX;

  MouseTracker() = default;
  MouseTracker(const MouseTracker&) = delete;
  MouseTracker& operator=(const MouseTracker&) = delete;

  // Takes one report made at nowMs (a monotonic clock) and appends its events to out.
  void Report(const MouseReport& report, int64_t nowMs, std::deque<InputEvent>& out);
  // Appends the auto-repeat event that is due at nowMs, if any.
  void Tick(int64_t nowMs, std::deque<InputEvent>& out);
  // The time of the next auto-repeat event, kNoDeadline while no button is held.
  int64_t Deadline() const { return held_ ? nextAuto_ : kNoDeadline; }

 private:
  InputEvent MakeEvent(InputKind kind, uint8_t buttons, uint8_t shiftState) const;

  uint8_t held_ = 0;
  CellPoint where_;
  uint8_t shiftState_ = 0;
  int64_t nextAuto_ = 0;
  // The last press, for the double click; a double click is not the first click of another.
  uint8_t lastButton_ = 0;
  CellPoint lastWhere_;
  int64_t lastPressMs_ = 0;
  bool lastWasDouble_ = false;
};

}  // namespace kavelo
