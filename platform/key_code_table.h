#pragma once
// The DOS key codes of the keys a terminal reports: cursor, editing and function keys with
// their Shift, Ctrl and Alt forms, printable ASCII characters with the scan code of their key
// on a PC keyboard, and the control characters 0x00 to 0x1F and 0x7F.

#include <cstdint>

namespace kavelo {

// The keys that have no character of their own.
enum class NamedKey : uint8_t {
  kUp,
  kDown,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kPgUp,
  kPgDn,
  kIns,
  kDel,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
};

// The key code of a named key under the shift state (kShift* bits). Alt wins over Ctrl,
// Ctrl over Shift; the cursor and editing keys keep their plain code with Shift alone.
uint16_t NamedKeyCode(NamedKey key, uint8_t shiftState);

// The key code of a typed byte below 0x80: a printable ASCII character with its key's scan
// code ('a' 0x1E61), or a control character (0x0D Enter 0x1C0D, 0x01 Ctrl-A 0x1E01, 0x7F
// Backspace 0x0E08). *shiftState gets kShiftCtrl for the Ctrl letters.
uint16_t AsciiKeyCode(uint8_t byte, uint8_t* shiftState);

// The key code of Alt with a typed byte below 0x80 (Alt-X 0x2D00, Alt-1 0x7800, Alt-Enter
// 0x1C00, Alt-Esc 0x0100); 0 when the PC keyboard has no such Alt key.
uint16_t AltAsciiKeyCode(uint8_t byte);

}  // namespace kavelo
