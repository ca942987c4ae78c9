#pragma once
// The engine's progress window (set up by its WITHSCALE call) and its activity indicator.
// Both draw straight on the console, so they work before the window system runs; what they
// cover is restored when they go.

#include <chrono>
#include <cstdint>
#include <string>

namespace kavelo {

// Prepares the progress window: screen rectangle from (left, top) to (right, bottom), columns
// and rows counted from 1 and inclusive, the colour attribute of the window and its title.
// The rectangle is one of the 80x25 screen; on a larger screen the window is shown shifted
// by half of the extra columns and rows, into the middle.
void WithScale(int left, int top, int right, int bottom, uint8_t attr, const std::string& title);
// Shows the window with an empty scale and installs the read progress callback, for index
// builds: the scale is full after total steps (IndexBuildSteps of index_build.h: every record
// read and every index node written).
void ProgressStart(int64_t total);
// Shows the window with an empty scale that is full after total steps of ProgressStep, for
// work that counts its own steps (no read progress callback is installed).
void ProgressStartSteps(int64_t total);
// One step more on the scale.
void ProgressStep();
// Removes the window and the callback; the screen under it is restored.
void ProgressEnd();

// The activity indicator: a turning bar at the cell of the engine settings while on.
void ActivityOn();
void ActivityOff();
// Turns the bar one step (while on); the terminal shows it at a bounded rate.
void ActivityTick();
// The bar turns at every tick, but the screen is brought up to date at most this often: a
// build ticks once per record read and per node written, and a terminal update per tick
// would cost more than the build.
inline constexpr std::chrono::milliseconds kActivityRedraw{40};

}  // namespace kavelo
