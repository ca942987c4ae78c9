#include "platform/exit_chain.h"

#include <cstdlib>

namespace kavelo {

namespace {

ExitProc gHead = nullptr;
ExitProc gFinalCleanup = nullptr;
bool gRan = false;
bool gRunning = false;
bool gAtExitRegistered = false;

void RunChainAtExit() {
  RunExitChain();
}

void RegisterAtExit() {
  if (gAtExitRegistered) return;
  gAtExitRegistered = true;
  std::atexit(RunChainAtExit);
}

}  // namespace

ExitProc InstallExitProc(ExitProc proc) {
  RegisterAtExit();
  ExitProc previous = gHead;
  gHead = proc;
  return previous;
}

void SetExitHead(ExitProc proc) {
  gHead = proc;
}

ExitProc ExitHead() {
  return gHead;
}

void SetFinalCleanup(ExitProc cleanup) {
  RegisterAtExit();
  gFinalCleanup = cleanup;
}

void RunExitChain() {
  if (gRan || gRunning) return;
  gRunning = true;
  while (ExitProc proc = gHead) {
    gHead = nullptr;
    try {
      proc();
    } catch (...) {
      // A failing procedure ends the chain; the clean-up below still runs.
      gHead = nullptr;
    }
  }
  if (ExitProc cleanup = gFinalCleanup) {
    gFinalCleanup = nullptr;
    cleanup();
  }
  gRunning = false;
  gRan = true;
}

bool ExitChainRan() {
  return gRan;
}

void ExitProgram(int code) {
  if (gRunning) {
    // A procedure of the chain ends the program: the rest of the chain is skipped, the
    // terminal is still given back.
    if (ExitProc cleanup = gFinalCleanup) {
      gFinalCleanup = nullptr;
      cleanup();
    }
    std::_Exit(code);
  }
  RunExitChain();
  std::exit(code);
}

void ResetExitChainForTest() {
  gHead = nullptr;
  gFinalCleanup = nullptr;
  gRan = false;
  gRunning = false;
}

}  // namespace kavelo
