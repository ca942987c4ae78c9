#pragma once
// TerminalGuard: what a signal handler may still do for the terminal when the program dies
// without passing through its normal end: put the terminal modes of the shell back and write
// the bytes that leave the full-screen state (mouse reports off, cursor shown, normal
// screen). The terminal driver arms it while it owns the terminal.

#include <termios.h>

#include <string_view>

namespace kavelo {

// Keeps fd, the modes to put back and the bytes to write (cut to a fixed buffer).
void ArmTerminalGuard(int fd, const termios& shellModes, std::string_view leaveBytes);
// Forgets them (after the driver has given the terminal back itself).
void DisarmTerminalGuard();
// Gives the terminal back if armed, then disarms. Async-signal-safe.
void RestoreTerminalNow();

}  // namespace kavelo
