// tv-demo: the demo application of the window system on the real terminal, for the tmux
// tests. It ends with Alt-X (exit code 0).

#include <cstdio>
#include <exception>
#include <memory>

#include "demo_app.h"
#include "platform/terminal_console.h"

int main() {
  std::unique_ptr<kavelo::TerminalConsole> console;
  try {
    console = kavelo::TerminalConsole::OpenTty();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  kavelo::SetConsole(console.get());
  {
    kavelo::demo::TDemoApp app;
    app.Run();
  }
  kavelo::SetConsole(nullptr);
  return 0;
}
