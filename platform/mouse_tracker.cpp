/*
 * Keeps the held buttons, the last position and the last press, and derives events from each
 * report against that state. Report handles what the terminal sends, while Tick must be called as
 * time passes to produce auto-repeat; Deadline tells when the next one is due. Both append to the
 * caller's queue and take times from the same clock.
 */
#include "platform/mouse_tracker.h"

namespace kavelo {

InputEvent MouseTracker::MakeEvent(InputKind kind, uint8_t buttons, uint8_t shiftState) const {
  InputEvent e;
  e.kind = kind;
  e.buttons = buttons;
  e.shiftState = shiftState;
  e.where = where_;
  return e;
}

void MouseTracker::Report(const MouseReport& report, int64_t nowMs, std::deque<InputEvent>& out) {
  // The comparison must come before where_ is overwritten, and where_ must be set before
  // MakeEvent, which copies it into the event.
  bool moved = !(report.where == where_);
  where_ = report.where;
  shiftState_ = report.shiftState;
  switch (report.action) {
    case MouseReport::Action::kPress: {
      if (report.button == 0) return;
      // After a double click the next press counts as single, so four quick presses give single,
      // double, single, double. The first press of all cannot match, because lastButton_ starts at
      // 0.
      bool isDouble = !lastWasDouble_ && report.button == lastButton_ &&
                      report.where == lastWhere_ && nowMs - lastPressMs_ <= kDoubleClickMs;
      lastButton_ = report.button;
      lastWhere_ = report.where;
      lastPressMs_ = nowMs;
      lastWasDouble_ = isDouble;
      held_ |= report.button;
      // Each press restarts the delay, even while another button is already held.
      nextAuto_ = nowMs + kAutoDelayMs;
      InputEvent e = MakeEvent(InputKind::kMouseDown, report.button, report.shiftState);
      e.doubleClick = isDouble;
      out.push_back(e);
      return;
    }
    case MouseReport::Action::kRelease: {
      // A release that does not say its button (the legacy report) lets go of every button.
      uint8_t released = report.button == 0 ? held_ : static_cast<uint8_t>(held_ & report.button);
      if (released == 0) return;
      held_ = static_cast<uint8_t>(held_ & ~released);
      // The event carries the buttons still held after the release, so 0 means that none is left.
      out.push_back(MakeEvent(InputKind::kMouseUp, held_, report.shiftState));
      return;
    }
    case MouseReport::Action::kMotion:
      // Reports within the same cell are dropped, as are moves with no button held, though these
      // still update where_.
      if (held_ != 0 && moved) out.push_back(MakeEvent(InputKind::kMouseMove, held_, shiftState_));
      return;
    case MouseReport::Action::kWheelUp:
    case MouseReport::Action::kWheelDown: {
      InputEvent e = MakeEvent(InputKind::kMouseWheel, held_, report.shiftState);
      e.wheel = report.action == MouseReport::Action::kWheelUp ? -1 : 1;
      out.push_back(e);
      return;
    }
  }
}

void MouseTracker::Tick(int64_t nowMs, std::deque<InputEvent>& out) {
  // At most one event comes from each call: after a press at 1000 a call at 1700 adds one, and the
  // next is due at 1755.
  if (held_ == 0 || nowMs < nextAuto_) return;
  out.push_back(MakeEvent(InputKind::kMouseAuto, held_, shiftState_));
  // After a long sleep the next repeat comes one period from now, not in a burst.
  nextAuto_ = nowMs + kAutoRepeatMs;
}

}  // namespace kavelo
