/*
 * Gives access to the one console shared through the platform globals, and fills the screen row by
 * row through the driver's own Write.
 */
#include "platform/console.h"

#include <cassert>

#include "platform/platform_state.h"

namespace kavelo {

void Console::Clear(Cell fill) {
  std::vector<Cell> row(static_cast<std::size_t>(Width()), fill);
  for (int y = 0; y < Height(); ++y) Write(0, y, row.data(), Width());
}

Console& TheConsole() {
  // HasConsole tests for this without asserting.
  assert(PlatformGlobals().console != nullptr);
  return *PlatformGlobals().console;
}

void SetConsole(Console* console) {
  PlatformGlobals().console = console;
}

bool HasConsole() {
  return PlatformGlobals().console != nullptr;
}

}  // namespace kavelo
