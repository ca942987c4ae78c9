/*
 * Draws a progress scale in a window on the console and a turning mark in a single cell, both with
 * their state in the engine globals. WithScale stores the rectangle; a start function saves the
 * cells beneath and draws, ProgressStep counts, and ProgressEnd puts the cells back. The activity
 * mark works alike on its one cell, through ActivityOn, ActivityTick and ActivityOff. Without a
 * console neither is ever turned on, so later steps and ticks return at once.
 */
#include "engine/progress_window.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/engine_state.h"
#include "engine/read_progress.h"
#include "platform/console.h"

namespace kavelo {

namespace {

// Code page 437 box and scale characters.
constexpr uint8_t kTopLeft = 0xDA, kTopRight = 0xBF, kBottomLeft = 0xC0, kBottomRight = 0xD9;
constexpr uint8_t kHorizontal = 0xC4, kVertical = 0xB3;
constexpr uint8_t kScaleEmpty = 0xB0, kScaleFull = 0xDB;
constexpr int kFramedHeight = 3;
// The screen the rectangle of WithScale is given for.
constexpr int kDesignWidth = 80;
constexpr int kDesignHeight = 25;

ProgressState& Progress() {
  return EngineGlobals().progress;
}

int WindowWidth() {
  return Progress().x1 - Progress().x0 + 1;
}

// Takes y in the coordinates of the design screen; the shift that centres the window is added only
// here, so the drawing code leaves it out.
void PutRow(int y, const std::vector<uint8_t>& chars) {
  std::vector<Cell> cells;
  for (uint8_t c : chars) cells.push_back(Cell{c, Progress().attr});
  TheConsole().Write(Progress().x0 + Progress().dx, y + Progress().dy, cells.data(),
                     static_cast<int>(cells.size()));
}

// A frame needs three rows and three columns, a border on either side of at least one cell; a
// smaller window shows the bare scale in its first row.
bool Framed() {
  return Progress().y1 - Progress().y0 + 1 >= kFramedHeight && WindowWidth() >= kFramedHeight;
}

// Works out the filled cells and, rounded up, the step count at which the next one fills. With 10
// cells and a total of 25, step 5 fills 2 cells and sets nextFill to (3 * 25 + 9) / 10 = 8, the
// first step at which 10 * 8 / 25 reaches 3. A full scale sets a limit that is never reached.
void DrawScale() {
  ProgressState& p = Progress();
  bool framed = Framed();
  int inner = framed ? WindowWidth() - 2 : WindowWidth();
  int filled = static_cast<int>(std::min<int64_t>(inner, inner * p.steps / p.total));
  p.nextFill = filled >= inner ? std::numeric_limits<int64_t>::max()
                               : ((filled + 1) * p.total + inner - 1) / inner;
  if (filled == p.filled) return;
  p.filled = filled;
  std::vector<uint8_t> row;
  if (framed) row.push_back(kVertical);
  for (int i = 0; i < inner; ++i) row.push_back(i < filled ? kScaleFull : kScaleEmpty);
  if (framed) row.push_back(kVertical);
  PutRow(framed ? p.y0 + 1 : p.y0, row);
  TheConsole().Flush();
}

void DrawFrame() {
  ProgressState& p = Progress();
  int width = WindowWidth();
  std::vector<uint8_t> top(static_cast<std::size_t>(width), kHorizontal);
  top.front() = kTopLeft;
  top.back() = kTopRight;
  // Cut to width - 2 so that both corners survive: in a width of 20, a title of 18 characters
  // fills columns 1 to 18.
  std::size_t title = std::min<std::size_t>(p.title.size(), static_cast<std::size_t>(width - 2));
  std::size_t at = (static_cast<std::size_t>(width) - title) / 2;
  for (std::size_t i = 0; i < title; ++i) top[at + i] = static_cast<uint8_t>(p.title[i]);
  PutRow(p.y0, top);
  std::vector<uint8_t> middle(static_cast<std::size_t>(width), ' ');
  middle.front() = middle.back() = kVertical;
  for (int y = p.y0 + 1; y < p.y1; ++y) PutRow(y, middle);
  std::vector<uint8_t> bottom(static_cast<std::size_t>(width), kHorizontal);
  bottom.front() = kBottomLeft;
  bottom.back() = kBottomRight;
  PutRow(p.y1, bottom);
}

ActivityState& Activity() {
  return EngineGlobals().activity;
}

constexpr uint8_t kActivityPhases[] = {'|', '/', '-', '\\'};

// The monotonic clock at the resolution of the system's tick.
std::chrono::steady_clock::time_point CoarseNow() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
  return std::chrono::steady_clock::time_point(std::chrono::seconds(t.tv_sec) +
                                               std::chrono::nanoseconds(t.tv_nsec));
}

}  // namespace

// Takes the corners in either order, counted from 1, and keeps them counted from 0: columns 60 and
// 21 become x0 = 20 and x1 = 59. Nothing is drawn yet.
void WithScale(int left, int top, int right, int bottom, uint8_t attr, const std::string& title) {
  ProgressState& p = Progress();
  p.x0 = std::min(left, right) - 1;
  p.x1 = std::max(left, right) - 1;
  p.y0 = std::min(top, bottom) - 1;
  p.y1 = std::max(top, bottom) - 1;
  p.attr = attr;
  p.title = title;
}

namespace {

// Shows the window with an empty scale of total steps.
void ShowScale(int64_t total) {
  ProgressState& p = Progress();
  // Has to come before saved is cleared, because ending the old window writes those cells back.
  if (p.shown) ProgressEnd();
  // At least 1, since DrawScale divides by it.
  p.total = std::max<int64_t>(1, total);
  p.steps = 0;
  // Matches no real fill count, so that the first DrawScale draws the scale even with no cell
  // filled.
  p.filled = -1;
  p.nextFill = 0;
  p.saved.clear();
  // A larger screen has the window in its middle, as the windows of the application.
  p.dx = std::max(0, (TheConsole().Width() - kDesignWidth) / 2);
  // A console of 132 by 50 gives dx 26 and dy 12; one no larger than the design screen gives 0 for
  // both.
  p.dy = std::max(0, (TheConsole().Height() - kDesignHeight) / 2);
  for (int y = p.y0; y <= p.y1; ++y) {
    for (int x = p.x0; x <= p.x1; ++x) {
      p.saved.push_back(TheConsole().CellAt(x + p.dx, y + p.dy));
    }
  }
  p.shown = true;
  if (Framed()) DrawFrame();
  DrawScale();
}

}  // namespace

void ProgressStart(int64_t total) {
  if (!HasConsole()) return;
  ShowScale(total);
  // Must follow ShowScale, which may call ProgressEnd and so reset the callback to null.
  SetReadProgress(ProgressStep);
}

// Sets no read callback, so the scale moves only by calls of ProgressStep made elsewhere.
void ProgressStartSteps(int64_t total) {
  if (!HasConsole()) return;
  ShowScale(total);
}

void ProgressStep() {
  ProgressState& p = Progress();
  if (!p.shown) return;
  // A build steps millions of times: the scale is looked at only when a cell fills.
  if (++p.steps < p.nextFill) return;
  DrawScale();
}

void ProgressEnd() {
  ProgressState& p = Progress();
  SetReadProgress(nullptr);
  if (!p.shown) return;
  p.shown = false;
  Console& console = TheConsole();
  std::size_t width = static_cast<std::size_t>(WindowWidth());
  for (int y = p.y0, row = 0; y <= p.y1; ++y, ++row) {
    // Relies on the cells having been saved row by row, width cells to a row.
    console.Write(p.x0 + p.dx, y + p.dy, p.saved.data() + row * width, static_cast<int>(width));
  }
  console.Flush();
}

void ActivityOn() {
  ActivityState& a = Activity();
  // A second call while the mark is on must not get through, or the mark itself would be saved as
  // the cell to restore.
  if (a.on || !HasConsole()) return;
  a.on = true;
  a.phase = 0;
  const EngineSettings& s = Settings();
  a.saved = TheConsole().CellAt(s.activityColumn - 1, s.activityRow - 1);
  a.shown = {};
  ActivityTick();
}

void ActivityOff() {
  ActivityState& a = Activity();
  if (!a.on) return;
  a.on = false;
  const EngineSettings& s = Settings();
  TheConsole().Write(s.activityColumn - 1, s.activityRow - 1, &a.saved, 1);
  TheConsole().Flush();
}

void ActivityTick() {
  ActivityState& a = Activity();
  if (!a.on) return;
  const EngineSettings& s = Settings();
  // Keeps the attribute of the covered cell, so only the character changes.
  Cell cell{kActivityPhases[a.phase], a.saved.attr};
  a.phase = (a.phase + 1) % static_cast<int>(sizeof kActivityPhases);
  TheConsole().Write(s.activityColumn - 1, s.activityRow - 1, &cell, 1);
  // The coarse clock is read at a fraction of the cost and is fine enough for the interval.
  const auto now = CoarseNow();
  // The phase moves on at every tick, but Flush runs only when kActivityRedraw has passed since
  // the last one made here.
  if (now - a.shown < kActivityRedraw) return;
  a.shown = now;
  TheConsole().Flush();
}

}  // namespace kavelo
