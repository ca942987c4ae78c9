#pragma once
// The frame of the demo programs: takes over the terminal, makes it the console while run
// runs, and gives it back. Without a usable terminal the reason goes to standard error and
// the program ends with kNoTerminalExitCode.

#include <cstdio>
#include <exception>
#include <functional>
#include <memory>

#include "platform/console.h"
#include "platform/terminal_console.h"

namespace kavelo::demo {

inline constexpr int kNoTerminalExitCode = 1;

// Returns the program's exit code.
inline int RunOnTerminal(const std::function<void()>& run) {
  std::unique_ptr<TerminalConsole> console;
  try {
    console = TerminalConsole::OpenTty();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return kNoTerminalExitCode;
  }
  SetConsole(console.get());
  run();
  SetConsole(nullptr);
  return 0;
}

}  // namespace kavelo::demo
