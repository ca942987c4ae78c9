// tv-demo: the demo application of the window system on the real terminal, for the tmux
// tests. It ends with Alt-X (exit code 0).

#include "demo_app.h"
#include "tests/programs/run_on_terminal.h"

int main() {
  return kavelo::demo::RunOnTerminal([] {
    kavelo::demo::TDemoApp app;
    app.Run();
  });
}
