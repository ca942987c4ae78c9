/*
 * Runs the program's screen and input on a terminal. Writes collect in a cell grid, which Flush
 * hands to the display, or a message while the terminal is too small. WaitEvent ties it together:
 * it handles noted signals, flushes, delivers queued events, then sleeps in poll and feeds what it
 * reads to the decoder. Restore gives the terminal back once, after which Flush draws nothing.
 */
#include "platform/terminal_console.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <stdexcept>
#include <string>

#include "platform/exit_chain.h"
#include "platform/signal_handlers.h"
#include "platform/terminal_guard.h"
#include "platform/terminal_keys.h"

namespace kavelo {

namespace {

constexpr std::size_t kReadChunk = 256;
constexpr uint16_t kCtrlC = 0x2E03;

TerminalConsole* gOpened = nullptr;  // the console of OpenTty, for the final clean-up

int64_t NowMs() {
  timespec ts;
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void RestoreOpened() {
  if (gOpened != nullptr) gOpened->Restore();
}

int OpenDevTty() {
  int fd = ::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) throw std::runtime_error("Kein Terminal: /dev/tty lässt sich nicht öffnen.");
  return fd;
}

}  // namespace

std::unique_ptr<TerminalConsole> TerminalConsole::OpenTty() {
  int fd = OpenDevTty();
  // The handlers come first, so that ncurses leaves SIGWINCH to us.
  InstallEndHandlers();
  std::unique_ptr<TerminalConsole> console;
  try {
    console = std::make_unique<TerminalConsole>(fd, nullptr);
  } catch (...) {
    ::close(fd);
    throw;
  }
  // Set only now: while construction could still throw, the catch above was the one to close fd.
  console->ownedFd_ = fd;
  gOpened = console.get();
  SetFinalCleanup(RestoreOpened);
  return console;
}

TerminalConsole::TerminalConsole(int fd, const char* term) : fd_(fd), display_(fd, term) {
  // The display has made the terminal's terminfo entry the current one.
  decoder_.SetTerminalKeys(TerminalKeysFromTerminfo());
  ArmTerminalGuard(fd_, display_.ShellModes(), display_.LeaveBytes());
  TakeSize(false);
}

// The exit chain must not reach a dead console, so its clean-up is taken off here. The descriptor
// is closed after Restore, which still writes to it.
TerminalConsole::~TerminalConsole() {
  Restore();
  if (gOpened == this) {
    gOpened = nullptr;
    SetFinalCleanup(nullptr);
  }
  if (ownedFd_ >= 0) ::close(ownedFd_);
}

// The flag is set first, so a second call returns at once. The guard is disarmed last and so
// covers the time in which the display is still leaving.
void TerminalConsole::Restore() {
  if (restored_) return;
  restored_ = true;
  display_.Leave();
  DisarmTerminalGuard();
}

void TerminalConsole::TakeSize(bool announce) {
  CellPoint size = display_.TakeTerminalSize();
  bool small = size.x < kMinWidth || size.y < kMinHeight;
  // A new size, too small again, needs the message again: it names the size.
  messageShown_ = false;
  tooSmall_ = small;
  // A terminal of 70 x 20 leaves the grid at its last size, say 100 x 30. Growing back to exactly
  // 100 x 30 then makes no event, since the program's size never changed.
  if (small || (size.x == grid_.Width() && size.y == grid_.Height())) return;
  grid_.Resize(size.x, size.y);
  if (announce) {
    InputEvent e;
    e.kind = InputKind::kResize;
    e.where = size;
    resizeEvents_.push_back(e);
  }
}

void TerminalConsole::Flush() {
  if (restored_) return;
  if (tooSmall_) {
    if (messageShown_) return;
    CellPoint size = display_.Size();
    display_.ShowMessage({
        "Das Terminal ist zu klein: " + std::to_string(size.x) + " x " + std::to_string(size.y) +
            " Zeichen.",
        "Kavelo braucht mindestens " + std::to_string(kMinWidth) + " x " +
            std::to_string(kMinHeight) + " Zeichen.",
        "Bitte das Fenster vergrößern. Strg+C beendet das Programm.",
    });
    messageShown_ = true;
    return;
  }
  display_.Update(grid_.Cells(), grid_.Width(), grid_.Height(), cursor_, cursorVisible_,
                  cursorShape_);
}

void TerminalConsole::Sound(int /*frequencyHz*/, int /*durationMs*/) {
  if (!restored_) display_.Bell();
}

bool TerminalConsole::ReadInput(int64_t nowMs) {
  char buffer[kReadChunk];
  ssize_t n = ::read(fd_, buffer, sizeof buffer);
  if (n > 0) {
    decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), nowMs);
    if (decoder_.TakeBells() > 0) display_.Bell();
    return true;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  return false;  // end of file or an error: the terminal is gone
}

bool TerminalConsole::NextEvent(InputEvent& event) {
  if (!resizeEvents_.empty()) {
    event = resizeEvents_.front();
    resizeEvents_.erase(resizeEvents_.begin());
    return true;
  }
  // While the terminal is too small this drains the decoder, so keys typed blind do not reach the
  // program later.
  while (decoder_.Next(event)) {
    if (!tooSmall_) return true;
    if (event.kind == InputKind::kKeyDown && event.keyCode == kCtrlC) {
      ExitProgram(kInterruptExitCode);
    }
  }
  event = InputEvent{};
  return false;
}

bool TerminalConsole::WaitEvent(InputEvent& event, int timeoutMs) {
  int64_t start = NowMs();
  int64_t deadline = timeoutMs < 0 ? InputDecoder::kNoDeadline : start + timeoutMs;
  // Input that is already there is read even when the time is up (a time-out of 0 asks for
  // what is waiting now).
  bool looked = false;
  for (;;) {
    CheckTerminationSignal();
    if (TakeResizeSignal()) TakeSize(true);
    Flush();
    if (NextEvent(event)) return true;
    int64_t now = NowMs();
    // Time alone can produce an event, such as a lone Esc or a mouse auto-repeat, so the queue is
    // asked again.
    decoder_.Tick(now);
    if (NextEvent(event)) return true;
    // With a time-out of 0 the first pass goes on to poll without waiting, and the second returns
    // false if that brought no event.
    if (now >= deadline && looked) return false;
    looked = true;
    // If the time-out is 1000 ms away and the decoder wants to be woken in 50, poll gets 50.
    int64_t wake = std::min(deadline, decoder_.Deadline());
    int waitMs =
        wake == InputDecoder::kNoDeadline ? -1 : static_cast<int>(std::max<int64_t>(0, wake - now));
    pollfd fds[2] = {{fd_, POLLIN, 0}, {SignalWakeFd(), POLLIN, 0}};
    int nfds = fds[1].fd >= 0 ? 2 : 1;
    int ready = ::poll(fds, static_cast<nfds_t>(nfds), waitMs);
    if (ready < 0 && errno != EINTR) ExitProgram(ExitCodeOfSignal(SIGHUP));
    // Emptied before the next pass looks at the signals: one that arrives in between makes the
    // descriptor readable again and is not slept through.
    if (nfds == 2 && (fds[1].revents & POLLIN)) DrainSignalWake();
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      if (!ReadInput(NowMs())) {
        // The terminal has hung up: end as on SIGHUP, without drawing again.
        Restore();
        ExitProgram(ExitCodeOfSignal(SIGHUP));
      }
    }
  }
}

}  // namespace kavelo
