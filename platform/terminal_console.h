#pragma once
// TerminalConsole: the Console on a real terminal. Output goes through TerminalDisplay,
// input bytes are read from the terminal and decoded by InputDecoder with the key strings of
// the terminal's terminfo entry (terminal_keys.h). Waiting for an event
// sleeps in poll() until input, a signal or the time-out; while a mouse button is held it
// wakes for the auto-repeat, while an Esc waits for its next byte for the Esc delay
// (ESCDELAY, esc_delay.h).
//
// The screen has the terminal's size, at least 80x24. A smaller terminal shows a German
// message instead of the screen; the program keeps its last size, and input is dropped
// (Ctrl-C ends the program through the exit chain) until the terminal is large enough
// again. A resize reaches the program as a kResize event with the new size.

#include <memory>
#include <vector>

#include "platform/cell_grid.h"
#include "platform/console.h"
#include "platform/esc_delay.h"
#include "platform/input_decoder.h"
#include "platform/terminal_display.h"

namespace kavelo {

class TerminalConsole : public Console {
 public:
  static constexpr int kMinWidth = 80;
  static constexpr int kMinHeight = 24;
  // The size the screen has until the terminal is large enough for the first time.
  static constexpr int kStartWidth = 80;
  static constexpr int kStartHeight = 25;
  // The exit code after Ctrl-C on the too-small message.
  static constexpr int kInterruptExitCode = 130;

  // Opens /dev/tty (so that redirected standard output and error do not disturb the
  // screen), takes it over and wires the ends of the program to give it back: the exit
  // chain's final clean-up, the terminal guard and the signal handlers
  // (signal_handlers.h). Throws std::runtime_error with a German message when there is no
  // usable terminal.
  static std::unique_ptr<TerminalConsole> OpenTty();

  // Takes over the terminal open as fd (read and write; fd stays the caller's) of type term
  // (null: $TERM), without touching signal handlers or the exit chain. Tests hand it a
  // pseudo-terminal.
  TerminalConsole(int fd, const char* term);
  ~TerminalConsole() override;

  int Width() const override { return grid_.Width(); }
  int Height() const override { return grid_.Height(); }
  void Write(int x, int y, const Cell* cells, int count) override {
    grid_.Write(x, y, cells, count);
  }
  Cell CellAt(int x, int y) const override { return grid_.At(x, y); }
  void SetCursor(int x, int y) override { cursor_ = {x, y}; }
  void SetCursorVisible(bool visible) override { cursorVisible_ = visible; }
  void SetCursorShape(CursorShape shape) override { cursorShape_ = shape; }
  void Flush() override;
  // Sends what changed, then waits. Also ends the program for a waiting termination
  // signal, and for a terminal that has gone away (as on SIGHUP).
  bool WaitEvent(InputEvent& event, int timeoutMs) override;
  void Sound(int frequencyHz, int durationMs) override;

  // Gives the terminal back (idempotent); the console is unusable afterwards.
  void Restore();
  bool TooSmall() const { return tooSmall_; }

 private:
  void TakeSize(bool announce);
  bool ReadInput(int64_t nowMs);
  bool NextEvent(InputEvent& event);

  int fd_;
  int ownedFd_ = -1;
  TerminalDisplay display_;
  InputDecoder decoder_{EscDelayFromEnvironment()};
  CellGrid grid_{kStartWidth, kStartHeight};
  CellPoint cursor_;
  bool cursorVisible_ = false;
  CursorShape cursorShape_ = CursorShape::kUnderline;
  bool tooSmall_ = false;
  bool messageShown_ = false;
  bool restored_ = false;
  std::vector<InputEvent> resizeEvents_;
};

}  // namespace kavelo
