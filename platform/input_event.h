#pragma once
// Input events as the console drivers deliver them: keys with their 16-bit DOS key codes
// (scan code in the high byte, character code in the low byte), mouse events in screen
// cells, and terminal resizes.

#include <cstdint>

namespace kavelo {

// Mouse button masks.
inline constexpr uint8_t kMouseLeft = 0x01;
inline constexpr uint8_t kMouseRight = 0x02;
inline constexpr uint8_t kMouseMiddle = 0x04;
inline constexpr uint8_t kMouseBack = 0x08;     // the fourth button (browser back)
inline constexpr uint8_t kMouseForward = 0x10;  // the fifth button (browser forward)

// Shift state bits, as the BIOS keeps them.
inline constexpr uint8_t kShiftRight = 0x01;
inline constexpr uint8_t kShiftLeft = 0x02;
inline constexpr uint8_t kShiftCtrl = 0x04;
inline constexpr uint8_t kShiftAlt = 0x08;

enum class InputKind : uint8_t {
  kNothing,
  kKeyDown,
  kMouseDown,
  kMouseUp,
  kMouseMove,   // moved while a button is held (or any move, where the terminal reports it)
  kMouseAuto,   // auto-repeat while a button is held still
  kMouseWheel,  // wheel: wheel is +1 (down) or -1 (up)
  kResize,      // the terminal has a new size: where.x columns, where.y rows
};

struct CellPoint {
  int x = 0;
  int y = 0;
  bool operator==(const CellPoint&) const = default;
};

struct InputEvent {
  InputKind kind = InputKind::kNothing;
  uint16_t keyCode = 0;      // kKeyDown: scan code << 8 | character code (code page 437)
  uint8_t shiftState = 0;    // kShift* bits known at the event
  uint8_t buttons = 0;       // mouse: buttons held (kMouseDown: the button pressed)
  bool doubleClick = false;  // kMouseDown: second press at the same cell within the time
  int wheel = 0;             // kMouseWheel
  CellPoint where;           // mouse: the cell; kResize: the new size
};

// Key codes of the keys the program uses by name.
namespace kb {
inline constexpr uint16_t kF1 = 0x3B00, kF2 = 0x3C00, kF3 = 0x3D00, kF4 = 0x3E00, kF5 = 0x3F00,
                          kF6 = 0x4000, kF7 = 0x4100, kF8 = 0x4200, kF9 = 0x4300, kF10 = 0x4400;
inline constexpr uint16_t kShiftF1 = 0x5400, kCtrlF1 = 0x5E00, kAltF1 = 0x6800;
inline constexpr uint16_t kF11 = 0x8500, kF12 = 0x8600;
inline constexpr uint16_t kUp = 0x4800, kDown = 0x5000, kLeft = 0x4B00, kRight = 0x4D00;
inline constexpr uint16_t kHome = 0x4700, kEnd = 0x4F00, kPgUp = 0x4900, kPgDn = 0x5100;
inline constexpr uint16_t kIns = 0x5200, kDel = 0x5300;
inline constexpr uint16_t kCtrlLeft = 0x7300, kCtrlRight = 0x7400, kCtrlHome = 0x7700,
                          kCtrlEnd = 0x7500, kCtrlPgUp = 0x8400, kCtrlPgDn = 0x7600;
inline constexpr uint16_t kEnter = 0x1C0D, kEsc = 0x011B, kTab = 0x0F09, kShiftTab = 0x0F00,
                          kBack = 0x0E08, kSpace = 0x3920, kCtrlEnter = 0x1C0A;
inline constexpr uint16_t kAltX = 0x2D00, kAltSpace = 0x0200;
inline constexpr uint16_t kNoKey = 0x0000;

// Alt + letter ('A'..'Z' or 'a'..'z'); 0 for any other character.
uint16_t AltLetter(char letter);
// Alt + digit '1'..'9', '0'.
uint16_t AltDigit(char digit);
// Ctrl + letter: scan code of the letter, character 1..26.
uint16_t CtrlLetter(char letter);
// The letter of an Alt-letter code, or 0.
char LetterOfAltCode(uint16_t keyCode);
}  // namespace kb

}  // namespace kavelo
