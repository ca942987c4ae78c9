#pragma once
// MemoryConsole: the in-memory console driver for tests. A test queues input events, runs
// the code under test, and reads back every cell, the cursor and the sounds made.

#include <chrono>
#include <deque>
#include <stdexcept>
#include <string>

#include "platform/cell_grid.h"
#include "platform/console.h"

namespace kavelo {

// Raised by MemoryConsole::WaitEvent when the program under test keeps asking for input that
// the test never queued (a modal view that does not close, a loop that does not end). Its
// text holds the screen at that moment, in UTF-8.
class ConsoleStarved : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class MemoryConsole : public Console {
 public:
  explicit MemoryConsole(int width = 80, int height = 25);

  int Width() const override { return grid_.Width(); }
  int Height() const override { return grid_.Height(); }
  void Write(int x, int y, const Cell* cells, int count) override {
    grid_.Write(x, y, cells, count);
  }
  Cell CellAt(int x, int y) const override { return grid_.At(x, y); }
  void SetCursor(int x, int y) override;
  void SetCursorVisible(bool visible) override { cursorVisible_ = visible; }
  void SetCursorShape(CursorShape shape) override { cursorShape_ = shape; }
  void Flush() override { ++flushes_; }
  // Pops the next queued event. With an empty queue it returns false at once (the time-out
  // is not waited for). A program that has asked kStarvedPolls times in a row, over at least
  // Patience(), with the queue empty waits for an event that will never come: WaitEvent then
  // raises ConsoleStarved naming the screen, so the test fails instead of spinning.
  bool WaitEvent(InputEvent& event, int timeoutMs) override;
  void Sound(int frequencyHz, int durationMs) override;

  // Test side.
  void PushKey(uint16_t keyCode, uint8_t shiftState = 0);
  void PushMouse(InputKind kind, int x, int y, uint8_t buttons = kMouseLeft,
                 bool doubleClick = false);
  void PushEvent(const InputEvent& event) { Queue(event); }
  // Resizes the screen (contents kept where they fit) and queues the resize event.
  void Resize(int width, int height);
  std::size_t PendingEvents() const { return events_.size(); }
  // How long the queue may stay empty under steady asking (2 seconds unless set).
  std::chrono::milliseconds Patience() const { return patience_; }
  void SetPatience(std::chrono::milliseconds patience) { patience_ = patience; }

  static constexpr int kStarvedPolls = 1000;

  // Row y as code page 437 bytes, or x0..x1 (exclusive) of it.
  std::string RowText(int y) const;
  std::string RowText(int y, int x0, int x1) const;
  uint8_t AttrAt(int x, int y) const { return CellAt(x, y).attr; }
  CellPoint Cursor() const { return cursor_; }
  bool CursorVisible() const { return cursorVisible_; }
  CursorShape Shape() const { return cursorShape_; }
  int Flushes() const { return flushes_; }
  int Sounds() const { return sounds_; }

 private:
  CellGrid grid_;
  CellPoint cursor_;
  bool cursorVisible_ = false;
  CursorShape cursorShape_ = CursorShape::kUnderline;
  int flushes_ = 0;
  int sounds_ = 0;
  std::deque<InputEvent> events_;
  std::chrono::milliseconds patience_{2000};
  int emptyPolls_ = 0;  // WaitEvent calls with an empty queue since the last event
  std::chrono::steady_clock::time_point firstEmptyPoll_;

  void Queue(const InputEvent& event);
  [[noreturn]] void Starve() const;
};

}  // namespace kavelo
