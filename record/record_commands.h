#pragma once
// The commands that the record window's buttons send. What they do is written in the
// application's command table (app/command_table.h); the numbers are here, below the shell,
// so that the window and the table name the same ones.

#include <cstdint>

#include "tv/commands.h"

namespace kavelo {

inline constexpr uint16_t cmNewCd = 105;      // "Neu"
inline constexpr uint16_t cmEditCd = 106;     // "Ändern"
inline constexpr uint16_t cmShowSongs = 112;  // "Songs"

// Queued by the record window once a click on its scroll bar has been handled (the click's
// rows in RecordWindow()): the application's navigation jumps. The window system's
// scroll-bar-clicked code, as a command.
inline constexpr uint16_t cmScrollClick = cmScrollBarClicked;

// Queued by the entry dialog when it is done: the record window takes its place (see
// HandleRecordPlaceEvent). Above the range the dialog disables, so it always gets through.
inline constexpr uint16_t cmShowRecordWindow = 1000;

}  // namespace kavelo
