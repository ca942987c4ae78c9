#pragma once
// MemoryConsole: the in-memory console driver for tests. A test queues input events, runs
// the code under test, and reads back every cell, the cursor and the sounds made.

#include <deque>
#include <string>

#include "platform/cell_grid.h"
#include "platform/console.h"

namespace kavelo {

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
  // is not waited for), so a test never hangs.
  bool WaitEvent(InputEvent& event, int timeoutMs) override;
  void Sound(int frequencyHz, int durationMs) override;

  // Test side.
  void PushKey(uint16_t keyCode, uint8_t shiftState = 0);
  void PushMouse(InputKind kind, int x, int y, uint8_t buttons = kMouseLeft,
                 bool doubleClick = false);
  void PushEvent(const InputEvent& event) { events_.push_back(event); }
  // Resizes the screen (contents kept where they fit) and queues the resize event.
  void Resize(int width, int height);
  std::size_t PendingEvents() const { return events_.size(); }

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
};

}  // namespace kavelo
