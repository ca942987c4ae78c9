/*
 * Moves the record pointer for the navigation keys and for scroll bar clicks. A relative step
 * skips first and then, if the pointer ran off an end, brings it back to the first or last record.
 * NavigationStepForKey only returns the step for its caller to run, while ScrollJump moves at once
 * and records the result in the shared record window state.
 */
#include "app/navigation.h"

#include <algorithm>
#include <limits>

#include "app/page_step.h"
#include "engine/navigation.h"
#include "platform/input_event.h"
#include "record/entry_flags.h"
#include "record/record_window_state.h"

namespace kavelo {

namespace {

bool TableEmpty() {
  return RecCount() <= 0;
}

}  // namespace

bool StepDown() {
  if (TableEmpty() || dEOF()) return false;
  SKIP(1);
  // Skipping past the last record leaves the pointer on no record; without this the window would
  // have nothing to show.
  if (dEOF()) GoBottom();
  return true;
}

bool StepUp() {
  if (TableEmpty() || dBOF()) return false;
  SKIP(-1);
  if (dBOF()) {
    GoTop();
    Entry().DuplicateAccepted = false;
  }
  return true;
}

bool StepHome() {
  if (TableEmpty()) return false;
  GoTop();
  Entry().DuplicateAccepted = false;
  return true;
}

bool StepEnd() {
  if (TableEmpty()) return false;
  GoBottom();
  return true;
}

bool StepPageUp() {
  int32_t step = PageStep(RecCount());
  // From one record up the step is below the count, so GoTop is taken here only on an empty table
  // or when the pointer is already before the start.
  if (step < RecCount() && !dBOF()) {
    SKIP(-step);
  } else {
    GoTop();
  }
  if (dBOF()) {
    GoTop();
    Entry().DuplicateAccepted = false;
  }
  return true;
}

bool StepPageDown() {
  int32_t step = PageStep(RecCount());
  if (step < RecCount() && !dEOF()) {
    SKIP(step);
  } else {
    GoBottom();
  }
  if (dEOF()) GoBottom();
  return true;
}

NavigationStep NavigationStepForKey(uint16_t keyCode) {
  switch (keyCode) {
    case kb::kDown:
      return StepDown;
    case kb::kUp:
      return StepUp;
    case kb::kHome:
      return StepHome;
    case kb::kEnd:
      return StepEnd;
    case kb::kPgUp:
      return StepPageUp;
    case kb::kPgDn:
      return StepPageDown;
    default:
      return nullptr;
  }
}

int32_t ScrollJumpCount(int32_t pageStep, int16_t clickRow, int16_t prevClickRow) {
  // Multiplied in 64 bits so that the limits are applied before anything can overflow. With a page
  // step of 3, a click three rows lower gives 9 and three rows higher gives -9.
  int64_t jump = static_cast<int64_t>(pageStep) * (clickRow - prevClickRow);
  jump = std::clamp<int64_t>(jump, -std::numeric_limits<int32_t>::max(),
                             std::numeric_limits<int32_t>::max());
  return static_cast<int32_t>(jump);
}

void ScrollJump(const ScrollPosition& scrollPosition) {
  RecordWindowState& state = RecordWindow();
  // Must come before the switch, whose cases overwrite ScrollPos.
  state.SavedScrollPos = state.ScrollPos;
  int32_t jump = ScrollJumpCount(PageStep(RecCount()), state.ClickRow, state.PrevClickRow);
  switch (state.ClickRow) {
    case kScrollUpArrowRow:
      StepUp();
      state.ScrollPos = scrollPosition();
      break;
    case kScrollTrackTopRow:
      StepHome();
      state.ScrollPos = kScrollPosMin;
      break;
    case kScrollTrackBottomRow:
      StepEnd();
      state.ScrollPos = kScrollPosMax;
      break;
    case kScrollDownArrowRow:
      StepDown();
      state.ScrollPos = scrollPosition();
      break;
    default:
      if (state.ClickRow > kScrollTrackTopRow && state.ClickRow < kScrollTrackBottomRow) {
        SKIP(jump);
        if (dEOF()) GoBottom();
        if (dBOF()) GoTop();
        // Here the row clicked sets the position, not the record reached: the first row below the
        // track's top gives 1. RestorePosition does the reverse sum.
        state.ScrollPos = static_cast<uint8_t>(state.ClickRow - kScrollTrackTopRow);
      }
      break;
  }
}

}  // namespace kavelo
