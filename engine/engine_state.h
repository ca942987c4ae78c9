#pragma once
// The engine's program-wide state: its switches, the block pools of the index files and of
// the tables, the index component's shared flags, the tables and index slots of the work areas
// and which is current, the index files open anywhere, the progress window, the activity
// indicator, the read-progress callback and the console row saved under a prompt.

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/index_block_cache.h"
#include "engine/index_hooks.h"
#include "engine/index_process_state.h"
#include "engine/read_progress.h"
#include "engine/work_area_registry.h"
#include "platform/console.h"

namespace kavelo {

class WorkArea;

// The progress window of a long operation (index build, Pack, CopyTo).
struct ProgressState {
  int x0 = 9, y0 = 11, x1 = 69, y1 = 13;  // 0-based, inclusive, on the 80x25 screen
  int dx = 0, dy = 0;                     // the shift to the middle of a larger screen
  uint8_t attr = 0x07;
  std::string title;
  bool shown = false;
  int64_t steps = 0;
  int64_t total = 1;
  int filled = -1;
  int64_t nextFill = 0;     // the step at which the next cell of the scale fills
  std::vector<Cell> saved;  // the cells under the window, row by row
};

// The turning activity indicator.
struct ActivityState {
  bool on = false;
  int phase = 0;
  Cell saved;
  std::chrono::steady_clock::time_point shown;  // when the screen last showed the bar
};

struct EngineState {
  // The index files' shared block pool (IndexBlockCache::Shared()); first, so that it goes
  // last, after the index files that hold its blocks.
  std::unique_ptr<IndexBlockCache> blockCache = std::make_unique<IndexBlockCache>();
  // The tables' record block pool (IndexBlockCache::ForTables()), before the tables likewise.
  std::unique_ptr<IndexBlockCache> tableBlocks = [] {
    auto pool = std::make_unique<IndexBlockCache>();
    pool->Configure(IndexBlockCache::kTableBytes, IndexBlockCache::kTableBlockBytes);
    return pool;
  }();
  EngineSettings settings;         // Settings()
  IndexProcessState indexProcess;  // IndexProcess()
  // Per work area 1..kMaxAreas (entry 0 unused): the open table, the table as the index
  // component reaches it, and its index slots (entry 0 also serves an area out of range).
  std::array<std::unique_ptr<WorkArea>, kMaxAreas + 1> areas;
  std::array<IndexHost*, kMaxAreas + 1> hosts{};
  std::array<std::unique_ptr<IndexHooks>, kMaxAreas + 1> indexes;
  int currentArea = 1;
  std::map<std::string, int> openIndexFiles;  // full path -> area holding it
  ProgressState progress;
  ActivityState activity;
  ReadProgressCallback readProgress;
  std::vector<Cell> promptSavedRow;      // the bottom row under a prompt or progress text
  std::vector<std::string> openNotices;  // TakeOpenNotices()
};

// The program's one engine state. ResetProgramState() puts it back to the values above,
// dropping open tables unclosed: a caller with tables open calls CloseAllAreas() first.
EngineState& EngineGlobals();

}  // namespace kavelo
