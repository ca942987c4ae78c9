#pragma once
// The text console: a screen of cells, each a code page 437 character and a BIOS colour
// attribute, a cursor, and the input events. Two drivers implement it: the terminal driver
// (ncursesw on /dev/tty) and the in-memory driver that tests drive.
//
// Attribute byte: bits 0-3 foreground (0-15), bits 4-6 background (0-7), bit 7 blink.

#include <cstdint>
#include <vector>

#include "platform/input_event.h"

namespace kavelo {

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

enum class CursorShape : uint8_t { kUnderline, kBlock };

class Console {
 public:
  Console() = default;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  virtual ~Console() = default;

  // Screen size in cells; at least 80x25 on a usable terminal.
  virtual int Width() const = 0;
  virtual int Height() const = 0;

  // Writes cells at (x, y) to the right; cells outside the screen are dropped.
  virtual void Write(int x, int y, const Cell* cells, int count) = 0;
  // The cell as last written (a blank with attribute 0x07 before any write).
  virtual Cell CellAt(int x, int y) const = 0;

  virtual void SetCursor(int x, int y) = 0;
  virtual void SetCursorVisible(bool visible) = 0;
  virtual void SetCursorShape(CursorShape shape) = 0;

  // Sends what changed since the last flush to the device.
  virtual void Flush() = 0;

  // Waits up to timeoutMs (negative: without limit) for the next event. Returns false and
  // leaves event.kind == kNothing when the time ran out.
  virtual bool WaitEvent(InputEvent& event, int timeoutMs) = 0;

  // Sound: frequency in Hz and duration in milliseconds; a terminal rings its bell.
  virtual void Sound(int frequencyHz, int durationMs) = 0;

  // Fills the whole screen with one cell.
  void Clear(Cell fill = Cell{});
};

// The console the program runs on. Set once at start (the terminal driver, or an in-memory
// console in tests); never null after SetConsole.
Console& TheConsole();
void SetConsole(Console* console);
bool HasConsole();

}  // namespace kavelo
