#pragma once
// The record navigation of the keys Down, Up, Home, End, PgUp, PgDn and of a click on the
// record window's scroll bar. Every step works on the current work area (the CD table between
// commands) in the order of its controlling index, and returns true when it moved or re-read
// the record pointer, so that the record window is to be refreshed.

#include <cstdint>
#include <functional>

namespace kavelo {

// Non-empty and not past the end: one forward; past the end it comes back to the last.
bool StepDown();
// Non-empty and not before the start: one back; before the start it comes back to the first
// and clears DuplicateAccepted.
bool StepUp();
// Non-empty: to the first record, DuplicateAccepted cleared.
bool StepHome();
// Non-empty: to the last record.
bool StepEnd();
// One page step (PageStep) back, or to the first record when the step is not less than the
// count or the pointer is before the start; before the start DuplicateAccepted is cleared.
// Always true (also on an empty table).
bool StepPageUp();
// One page step forward, or to the last record; past the end back to the last. Always true.
bool StepPageDown();

// The navigation step of a key code (Down, Up, Home, End, PgUp, PgDn), or null for any
// other key.
using NavigationStep = bool (*)();
NavigationStep NavigationStepForKey(uint16_t keyCode);

// The position of the current record on the scroll bar, 0..7.
using ScrollPosition = std::function<uint8_t()>;

// The jump after a click on the record window's scroll bar, once the window has stored the
// click's row in ClickRow and the row before in PrevClickRow. SavedScrollPos takes ScrollPos.
// The arrows step like Up and Down and take ScrollPos from scrollPosition; the track's top
// and bottom rows go to the first and the last record (ScrollPos 0 and 7); the rows between
// skip by the page step times the rows moved since the previous click and set ScrollPos to
// the row's place on the track. Other rows change nothing. The caller refreshes and clears
// ScrollClicked.
void ScrollJump(const ScrollPosition& scrollPosition);

// The relative jump of a track click: pageStep times (clickRow - prevClickRow), held to the
// range of a 32-bit record count.
int32_t ScrollJumpCount(int32_t pageStep, int16_t clickRow, int16_t prevClickRow);

}  // namespace kavelo
