#pragma once
// The frame of the fuzz targets that drive the engine on files in memory: a clean program
// state over the given files, the engine's errors taken as the right answer to a bad input
// (in the body and in closing every area afterwards), and the state cleaned again so that
// the next input starts alike.

#include "engine/engine_error.h"
#include "engine/work_area.h"
#include "platform/file_system.h"
#include "platform/memory_file_system.h"
#include "platform/program_state.h"

namespace kavelo::fuzz {

template <typename Body>
void RunOnFiles(MemoryFileSystem& files, Body body) {
  ResetProgramState();
  SetFileSystem(&files);
  try {
    body();
  } catch (const EngineError&) {
  }
  try {
    CloseAllAreas();
  } catch (const EngineError&) {
  }
  ResetProgramState();
}

}  // namespace kavelo::fuzz
