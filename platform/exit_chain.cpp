#include "platform/exit_chain.h"

#include <cstdlib>

#include "platform/platform_state.h"

namespace kavelo {

namespace {

ExitChainState& Chain() {
  return PlatformGlobals().exitChain;
}

void RunChainAtExit() {
  RunExitChain();
}

void RegisterAtExit() {
  // Once per process, at the first installation: the chain runs before the objects made
  // before it are destroyed.
  [[maybe_unused]] static const bool registered = std::atexit(RunChainAtExit) == 0;
}

}  // namespace

ExitProc InstallExitProc(ExitProc proc) {
  RegisterAtExit();
  ExitProc previous = Chain().head;
  Chain().head = proc;
  return previous;
}

void SetExitHead(ExitProc proc) {
  Chain().head = proc;
}

ExitProc ExitHead() {
  return Chain().head;
}

void SetFinalCleanup(ExitProc cleanup) {
  RegisterAtExit();
  Chain().finalCleanup = cleanup;
}

void RunExitChain() {
  if (Chain().ran || Chain().running) return;
  Chain().running = true;
  while (ExitProc proc = Chain().head) {
    Chain().head = nullptr;
    try {
      proc();
    } catch (...) {
      // A failing procedure ends the chain; the clean-up below still runs.
      Chain().head = nullptr;
    }
  }
  if (ExitProc cleanup = Chain().finalCleanup) {
    Chain().finalCleanup = nullptr;
    cleanup();
  }
  Chain().running = false;
  Chain().ran = true;
}

bool ExitChainRan() {
  return Chain().ran;
}

void ExitProgram(int code) {
  if (Chain().running) {
    // A procedure of the chain ends the program: the rest of the chain is skipped, the
    // terminal is still given back.
    if (ExitProc cleanup = Chain().finalCleanup) {
      Chain().finalCleanup = nullptr;
      cleanup();
    }
    std::_Exit(code);
  }
  RunExitChain();
  std::exit(code);
}

}  // namespace kavelo
