#pragma once
// TerminalDisplay: the output side of the terminal driver, on ncursesw. It shows a screen of
// code page 437 cells in the terminal's normal full-screen way (the shell's screen comes
// back at the end), writes only the cells that changed since the last update, maps code
// page 437 to Unicode (with the glyphs of the bytes 0x01-0x1F and 0x7F), the attributes as
// attribute_map.h says, and the cursor with position, shape and visibility. It switches
// the terminal's mouse reports on (button presses and moves while held, SGR form).

#include <termios.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/attribute_map.h"
#include "platform/console.h"

struct screen;

namespace kavelo {

class TerminalDisplay {
 public:
  // Takes over the terminal open as fd (read and write; fd stays the caller's) with the
  // terminal type term (null: $TERM), in raw mode without echo. Throws std::runtime_error
  // with a German message when the terminal cannot be used: an unknown type, or one that
  // cannot show a full screen (TERM unset or empty, "dumb", no cursor addressing), refused
  // before anything is sent to the terminal, with a suggested TERM value.
  TerminalDisplay(int fd, const char* term);
  TerminalDisplay(const TerminalDisplay&) = delete;
  TerminalDisplay& operator=(const TerminalDisplay&) = delete;
  ~TerminalDisplay();

  // The terminal's size in cells as it says now; the display takes it on.
  CellPoint TakeTerminalSize();
  CellPoint Size() const { return size_; }

  // Writes the cells of a width x height screen that differ from what the terminal shows,
  // then places the cursor (at x, y, when visible and on the screen) and sends it all.
  void Update(const std::vector<Cell>& cells, int width, int height, CellPoint cursor,
              bool cursorVisible, CursorShape shape);
  // Shows lines of UTF-8 text centred on an empty screen, in place of the cells.
  void ShowMessage(const std::vector<std::string>& messageLines);
  // Forgets what the terminal shows, so that the next Update writes every cell.
  void Invalidate();
  void Bell();

  // Gives the terminal back as it was (modes, normal screen, cursor, mouse reports off).
  // Idempotent.
  void Leave();
  // The bytes that leave the full-screen state, for the terminal guard.
  const std::string& LeaveBytes() const { return leaveBytes_; }
  const termios& ShellModes() const { return shellModes_; }

 private:
  void WriteRaw(const std::string& bytes);
  void SetCursorShape(CursorShape shape);

  int fd_;
  FILE* file_ = nullptr;
  ::screen* screen_ = nullptr;
  termios shellModes_{};
  bool left_ = false;
  CellPoint size_;
  ColorDepth depth_ = ColorDepth::kNone;
  int pairOffset_ = 0;
  bool canBlink_ = false;
  std::string cursorShapeFormat_;  // the terminal's Ss capability, or empty
  std::string leaveBytes_;
  std::vector<Cell> shown_;
  bool shownValid_ = false;
  int shownWidth_ = 0;
  bool cursorKnown_ = false;
  bool shownCursorVisible_ = false;
  CursorShape shownShape_ = CursorShape::kUnderline;
};

}  // namespace kavelo
