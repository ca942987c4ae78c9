#pragma once
// The ends of the program that do not pass through main, and the terminal's resize signal.
//
// After InstallEndHandlers:
// - SIGHUP, SIGTERM, SIGINT and SIGQUIT are noted and end the program through the exit
//   chain with exit code 128 + signal number at the next safe point: where the program
//   waits for input (the terminal driver calls CheckTerminationSignal there; long work may
//   call it too). So a table being written is never cut off halfway. A second such signal
//   before that ends the program at once, with the terminal given back but without the
//   chain.
// - SIGWINCH is noted for the terminal driver (TakeResizeSignal).
// - Fatal signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) give the terminal back and then
//   take their normal course.
// - An uncaught exception runs the exit chain, writes its text to standard error and aborts.
// Every noted signal also makes SignalWakeFd readable, so that a wait for input wakes up.

namespace kavelo {

// Installs the handlers; a second call does nothing.
void InstallEndHandlers();
// Readable after a noted signal; -1 before InstallEndHandlers.
int SignalWakeFd();
// Empties SignalWakeFd.
void DrainSignalWake();
// True once after each SIGWINCH.
bool TakeResizeSignal();
// The termination signal waiting to end the program, or 0.
int PendingTerminationSignal();
// Ends the program through the exit chain if a termination signal is waiting.
void CheckTerminationSignal();

// The exit code of an end by signal sig.
constexpr int ExitCodeOfSignal(int sig) {
  return 128 + sig;
}

}  // namespace kavelo
