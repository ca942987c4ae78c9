/*
 * Keeps copies of everything needed to restore the terminal in static storage, so that
 * RestoreTerminalNow needs only write and tcsetattr, without allocation or curses.
 */
#include "platform/terminal_guard.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>

namespace kavelo {

namespace {

constexpr std::size_t kMaxLeaveBytes = 256;

volatile sig_atomic_t gArmed = 0;
int gFd = -1;
termios gShellModes;
char gLeaveBytes[kMaxLeaveBytes];
std::size_t gLeaveLength = 0;

}  // namespace

void ArmTerminalGuard(int fd, const termios& shellModes, std::string_view leaveBytes) {
  // Disarmed while the copies change, so a signal arriving midway does not use half-filled data.
  gArmed = 0;
  gFd = fd;
  gShellModes = shellModes;
  gLeaveLength = std::min(leaveBytes.size(), kMaxLeaveBytes);
  std::memcpy(gLeaveBytes, leaveBytes.data(), gLeaveLength);
  gArmed = 1;
}

void DisarmTerminalGuard() {
  gArmed = 0;
}

void RestoreTerminalNow() {
  if (!gArmed) return;
  // Cleared before writing, so a second call does not repeat the work.
  gArmed = 0;
  std::size_t done = 0;
  while (done < gLeaveLength) {
    ssize_t w = ::write(gFd, gLeaveBytes + done, gLeaveLength - done);
    if (w <= 0) break;
    done += static_cast<std::size_t>(w);
  }
  ::tcsetattr(gFd, TCSADRAIN, &gShellModes);
}

}  // namespace kavelo
