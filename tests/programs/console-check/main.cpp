// console-check: a small program on the terminal driver for the terminal tests. It shows
// box-drawing characters, umlauts, the glyphs of the control bytes, all 16 foreground and 8
// background colours and a blinking cell, a clock, and reports every key code, mouse event
// and resize (the last mouse event and the last press on rows of their own). Its exit procedure
// writes exit-chain.txt into the current directory.
//
// Keys: Ctrl-Q ends normally (exit code 0), Ctrl-E ends with exit code 3 through
// ExitProgram, Ctrl-T throws an exception that nobody catches.

#include <cstdio>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/cp437.h"
#include "platform/exit_chain.h"
#include "platform/input_event.h"
#include "platform/terminal_console.h"

namespace kavelo {
namespace {

constexpr uint8_t kNormal = 0x07;
constexpr uint8_t kTitle = 0x1F;
// The same colours as kYellow with bit 7 set, the bit that makes the cell blink.
constexpr uint8_t kBlinkYellow = 0x8E;
constexpr uint8_t kYellow = 0x0E;
constexpr int kClockColumn = 71;
constexpr int kKeyRow = 10;
constexpr int kMouseRow = 11;
constexpr int kSizeRow = 12;
constexpr int kClickRow = 13;
constexpr int kEndCode = 3;
constexpr const char* kExitMarkFile = "exit-chain.txt";

ExitProc gPreviousExit = nullptr;

void WriteExitMark() {
  // Puts back the procedure that was installed before this one, ahead of the file work, so the
  // chain goes on even if the file cannot be opened.
  SetExitHead(gPreviousExit);
  if (FILE* f = std::fopen(kExitMarkFile, "w")) {
    std::fputs("Exit-Kette gelaufen\n", f);
    std::fclose(f);
  }
}

// Each byte fills one cell, so the text must already be in code page 437; an umlaut in UTF-8 would
// take two cells. Nothing here stops x at the right edge.
void Text(int x, int y, std::string_view text, uint8_t attr = kNormal) {
  for (char c : text) {
    Cell cell{static_cast<uint8_t>(c), attr};
    TheConsole().Write(x++, y, &cell, 1);
  }
}

void Line(int y, std::string_view text) {
  std::string padded(text);
  // Pads with blanks or cuts to exactly the screen width, so a short report wipes out what is left
  // of a longer one.
  padded.resize(static_cast<std::size_t>(TheConsole().Width()), ' ');
  Text(0, y, padded);
}

std::string Hex(unsigned value, int digits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
  return buffer;
}

int MsUntilNextSecond() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  // The result runs from 1 to 1000: at 250 ms into the second it is 750, at 999 ms it is 1. It
  // never reaches 0, which would make the wait in Run return at once.
  return static_cast<int>(1000 - ts.tv_nsec / 1000000);
}

void DrawClock() {
  std::time_t now = std::time(nullptr);
  std::tm local;
  localtime_r(&now, &local);
  char buffer[16];
  std::strftime(buffer, sizeof buffer, "%H:%M:%S", &local);
  // Keeps the distance to the right edge: column 71 at width 80, column 91 at width 100. The eight
  // characters leave one blank column after them.
  Text(TheConsole().Width() - (80 - kClockColumn), 0, buffer, kTitle);
}

void DrawScreen() {
  Console& c = TheConsole();
  c.Clear();
  std::string title(static_cast<std::size_t>(c.Width()), ' ');
  Text(0, 0, title, kTitle);
  Text(1, 0, "Konsolenprüfung"_cp, kTitle);
  Text(0, 2, "Rahmen: ┌─┬─┐ ├─┼─┤ └─┴─┘ ╔═╦═╗ ╚═╩═╝ │ ║ ░▒▓█"_cp);
  Text(0, 3, "Umlaute: äöüÄÖÜß  Menü: ≡"_cp);
  std::string glyphs;
  // Starts at 1, so byte 0 is left out; with 0x7F added the row shows 32 glyphs.
  for (int b = 1; b < 0x20; ++b) glyphs += static_cast<char>(b);
  glyphs += '\x7F';
  Text(0, 4, "Glyphen: ");
  Text(9, 4, glyphs);
  Text(0, 6, "Vordergrund:");
  for (int fg = 0; fg < 16; ++fg) {
    Text(13 + fg, 6, Hex(static_cast<unsigned>(fg), 1), static_cast<uint8_t>(fg));
  }
  Text(0, 7, "Hintergrund:");
  for (int bg = 0; bg < 8; ++bg) {
    // The background sits in bits 4 to 6, so 4 gives 0x4F, bright white on that colour. Going on
    // to 8 would set the blink bit.
    Text(13 + bg, 7, Hex(static_cast<unsigned>(bg), 1), static_cast<uint8_t>(bg << 4 | 0x0F));
  }
  Text(0, 8, "Blinken:");
  Text(13, 8, "BLINKT", kBlinkYellow);
  Text(20, 8, "RUHIG", kYellow);
  Line(kKeyRow, "Taste: -");
  Line(kMouseRow, "Maus: -");
  Line(kClickRow, "Klick: -");
  Line(kSizeRow,
       "Größe: "_cp.data() + std::to_string(c.Width()) + "x" + std::to_string(c.Height()));
  Text(0, c.Height() - 1, "Strg+Q beendet, Strg+E beendet mit Code 3, Strg+T wirft eine Ausnahme.");
  DrawClock();
  // Column 7 is the dash right after "Taste: ".
  c.SetCursor(7, kKeyRow);
  c.SetCursorVisible(true);
}

// The names are UTF-8 here, so Report converts them before they reach Text.
const char* MouseKindName(InputKind kind) {
  switch (kind) {
    case InputKind::kMouseDown:
      return "gedrückt";
    case InputKind::kMouseUp:
      return "losgelassen";
    case InputKind::kMouseMove:
      return "gezogen";
    case InputKind::kMouseAuto:
      return "wiederholt";
    case InputKind::kMouseWheel:
      return "Rad";
    default:
      return "?";
  }
}

void Report(const InputEvent& e) {
  if (e.kind == InputKind::kKeyDown) {
    Line(kKeyRow, "Taste: 0x" + Hex(e.keyCode, 4) + " Umschalt: " + Hex(e.shiftState, 2));
    return;
  }
  std::string text = "Maus: " + Utf8ToCp437(MouseKindName(e.kind)) + " Tasten " +
                     Hex(e.buttons, 2) + " bei " + std::to_string(e.where.x) + "," +
                     std::to_string(e.where.y);
  if (e.kind == InputKind::kMouseWheel) text += e.wheel > 0 ? " +1" : " -1";
  Line(kMouseRow, text);
  // Presses get a second row because the release that follows overwrites the mouse row.
  if (e.kind == InputKind::kMouseDown) {
    Line(kClickRow, "Klick: Taste " + Hex(e.buttons, 2) + " bei " + std::to_string(e.where.x) +
                        "," + std::to_string(e.where.y) +
                        (e.doubleClick ? " doppelt" : " einfach"));
  }
}

int Run() {
  std::unique_ptr<TerminalConsole> console;
  try {
    // A failure here returns before the exit procedure is installed, so that run leaves no
    // exit-chain.txt.
    console = TerminalConsole::OpenTty();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  // Must come before DrawScreen, since the drawing functions reach the screen through TheConsole.
  SetConsole(console.get());
  gPreviousExit = InstallExitProc(WriteExitMark);
  DrawScreen();
  for (;;) {
    DrawClock();
    InputEvent e;
    // A time-out leads back to the top of the loop, which is what moves the clock on while no
    // input comes.
    if (!console->WaitEvent(e, MsUntilNextSecond())) continue;
    if (e.kind == InputKind::kResize) {
      // Draws everything for the new size, which also sets the key, mouse and click rows back to a
      // dash.
      DrawScreen();
      continue;
    }
    if (e.kind == InputKind::kKeyDown) {
      if (e.keyCode == kb::CtrlLetter('Q')) break;
      if (e.keyCode == kb::CtrlLetter('E')) ExitProgram(kEndCode);
      if (e.keyCode == kb::CtrlLetter('T')) throw std::runtime_error("Ausnahme auf Wunsch");
    }
    Report(e);
  }
  // Takes the console out of global use before the unique_ptr destroys it on return, so that
  // TheConsole is not left with a dangling pointer.
  SetConsole(nullptr);
  return 0;
}

}  // namespace
}  // namespace kavelo

int main() {
  return kavelo::Run();
}
