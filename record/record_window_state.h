#pragma once
// The state of the record window that the command dispatch shares: the scroll bar's value and
// the rows of the last two clicks on it. Which of the record window and the entry dialog is on
// the desktop is the view in the record window's place (record/record_window.h).

#include <cstdint>

namespace kavelo {

// Screen rows of the record window's scroll bar on the 80x25 screen, where the window has
// its fixed place. Elsewhere (a larger terminal centres the window) a click's row is
// counted as if the window stood there.
inline constexpr int16_t kScrollUpArrowRow = 12;
inline constexpr int16_t kScrollTrackTopRow = 13;
inline constexpr int16_t kScrollTrackBottomRow = 20;
inline constexpr int16_t kScrollDownArrowRow = 21;
// The scroll bar's range.
inline constexpr uint8_t kScrollPosMin = 0;
inline constexpr uint8_t kScrollPosMax = 7;

struct RecordWindowState {
  uint8_t ScrollPos = 0;       // the scroll bar's value, 0..7
  uint8_t SavedScrollPos = 0;  // ScrollPos before the last scroll-bar click was processed
  bool ScrollClicked = false;  // the scroll bar was clicked, the click is not processed yet
  int16_t ClickRow = kScrollTrackTopRow;      // row of the last click on the scroll bar
  int16_t PrevClickRow = kScrollTrackTopRow;  // ClickRow before that click
};

// The program's one record window state (in RecordGlobals()).
RecordWindowState& RecordWindow();

}  // namespace kavelo
