/*
 * Plays the part of a console from memory: test calls append events to a queue, and WaitEvent
 * hands them out in the order they came. Output goes to a cell grid that the test reads back.
 * Polls of an empty queue are counted, and a long enough run of them ends in an exception that
 * carries the screen text. Both a new event and a delivered one end the run.
 */
#include "platform/memory_console.h"

#include "platform/cp437.h"

namespace kavelo {

MemoryConsole::MemoryConsole(int width, int height) : grid_(width, height) {}

void MemoryConsole::SetCursor(int x, int y) {
  cursor_ = {x, y};
}

bool MemoryConsole::WaitEvent(InputEvent& event, int /*timeoutMs*/) {
  if (events_.empty()) {
    // The clock starts at the first poll of a run, so patience_ measures this run and not the time
    // since construction.
    if (emptyPolls_++ == 0) firstEmptyPoll_ = std::chrono::steady_clock::now();
    // Both limits must be reached: a fast loop may make 1000 polls within milliseconds, and a slow
    // one may pass two seconds after a few.
    if (emptyPolls_ >= kStarvedPolls &&
        std::chrono::steady_clock::now() - firstEmptyPoll_ >= patience_) {
      Starve();
    }
    // The caller's event is reset, so nothing from an earlier call can be taken for new input.
    event = InputEvent{};
    return false;
  }
  emptyPolls_ = 0;
  event = events_.front();
  events_.pop_front();
  return true;
}

void MemoryConsole::Queue(const InputEvent& event) {
  emptyPolls_ = 0;
  events_.push_back(event);
}

void MemoryConsole::Starve() const {
  std::string text = "The program waits for input that the test never queued (" +
                     std::to_string(emptyPolls_) + " polls of an empty queue). The screen:\n";
  // Rows hold code page 437 bytes, so they are converted before they go into the UTF-8 message.
  for (int y = 0; y < Height(); ++y) text += Cp437ToUtf8(RowText(y), false) + "\n";
  throw ConsoleStarved(text);
}

void MemoryConsole::Sound(int /*frequencyHz*/, int /*durationMs*/) {
  ++sounds_;
}

void MemoryConsole::PushKey(uint16_t keyCode, uint8_t shiftState) {
  InputEvent e;
  e.kind = InputKind::kKeyDown;
  e.keyCode = keyCode;
  e.shiftState = shiftState;
  Queue(e);
}

void MemoryConsole::PushMouse(InputKind kind, int x, int y, uint8_t buttons, bool doubleClick) {
  InputEvent e;
  e.kind = kind;
  e.where = {x, y};
  e.buttons = buttons;
  e.doubleClick = doubleClick;
  Queue(e);
}

void MemoryConsole::Resize(int width, int height) {
  // The grid changes before the event is queued, so Width() and Height() already give the new size
  // when the program reads it.
  grid_.Resize(width, height);
  InputEvent e;
  e.kind = InputKind::kResize;
  e.where = {width, height};
  Queue(e);
}

std::string MemoryConsole::RowText(int y) const {
  return RowText(y, 0, grid_.Width());
}

std::string MemoryConsole::RowText(int y, int x0, int x1) const {
  std::string s;
  for (int x = x0; x < x1; ++x) s += static_cast<char>(CellAt(x, y).ch);
  return s;
}

}  // namespace kavelo
