#include "platform/console.h"

#include <cassert>

namespace kavelo {

namespace {
Console* gConsole = nullptr;
}

void Console::Clear(Cell fill) {
  std::vector<Cell> row(static_cast<std::size_t>(Width()), fill);
  for (int y = 0; y < Height(); ++y) Write(0, y, row.data(), Width());
}

Console& TheConsole() {
  assert(gConsole != nullptr);
  return *gConsole;
}

void SetConsole(Console* console) {
  gConsole = console;
}

bool HasConsole() {
  return gConsole != nullptr;
}

}  // namespace kavelo
