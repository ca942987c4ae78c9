/*
 * Signals become flags that ordinary code polls. A handler stores what arrived and writes a byte
 * to a non-blocking pipe, whose read end wakes a poll(). The exit chain for a termination signal
 * runs only later, from CheckTerminationSignal, while fatal signals and an uncaught exception are
 * dealt with on the spot.
 */
#include "platform/signal_handlers.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/exit_chain.h"
#include "platform/terminal_guard.h"

namespace kavelo {

namespace {

constexpr int kTerminationSignals[] = {SIGHUP, SIGTERM, SIGINT, SIGQUIT};
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

volatile sig_atomic_t gPendingTermination = 0;
volatile sig_atomic_t gResizePending = 0;
int gWakePipe[2] = {-1, -1};
bool gInstalled = false;

void Wake() {
  // A handler can run between a failed call and the look at its errno, so write must not leave its
  // own there.
  int saved = errno;
  char byte = 1;
  // A full pipe drops the byte, which loses nothing: the unread ones already keep the read end
  // readable.
  [[maybe_unused]] ssize_t w = ::write(gWakePipe[1], &byte, 1);
  errno = saved;
}

void OnTermination(int sig) {
  if (gPendingTermination != 0) {
    RestoreTerminalNow();
    ::_exit(ExitCodeOfSignal(sig));
  }
  gPendingTermination = sig;
  Wake();
}

void OnResize(int) {
  gResizePending = 1;
  Wake();
}

void OnFatal(int sig) {
  RestoreTerminalNow();
  std::signal(sig, SIG_DFL);
  // SA_NODEFER leaves sig unblocked in this handler, so the default action strikes here.
  std::raise(sig);
}

void OnTerminate() {
  RunExitChain();
  RestoreTerminalNow();
  std::fputs("Programmabbruch: unerwarteter Fehler", stderr);
  if (std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      std::fprintf(stderr, ": %s", e.what());
    } catch (...) {
    }
  }
  std::fputs("\n", stderr);
  std::abort();
}

void Handle(int sig, void (*handler)(int), int flags) {
  struct sigaction sa = {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;
  ::sigaction(sig, &sa, nullptr);
}

}  // namespace

void InstallEndHandlers() {
  if (gInstalled) return;
  gInstalled = true;
  if (::pipe2(gWakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    // Without the pipe the flags still work; a signal then ends a poll() with EINTR only.
    gWakePipe[0] = gWakePipe[1] = -1;
  }
  for (int sig : kTerminationSignals) Handle(sig, OnTermination, SA_RESTART);
  Handle(SIGWINCH, OnResize, SA_RESTART);
  for (int sig : kFatalSignals) Handle(sig, OnFatal, SA_RESETHAND | SA_NODEFER);
  std::set_terminate(OnTerminate);
}

int SignalWakeFd() {
  return gWakePipe[0];
}

void DrainSignalWake() {
  if (gWakePipe[0] < 0) return;
  char buffer[64];
  while (::read(gWakePipe[0], buffer, sizeof buffer) > 0) {
  }
}

bool TakeResizeSignal() {
  if (!gResizePending) return false;
  // Cleared before the caller takes the size: a SIGWINCH during that sets it again.
  gResizePending = 0;
  return true;
}

int PendingTerminationSignal() {
  return gPendingTermination;
}

void CheckTerminationSignal() {
  if (int sig = gPendingTermination) ExitProgram(ExitCodeOfSignal(sig));
}

}  // namespace kavelo
