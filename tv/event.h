#pragma once
// TEvent: what a view receives. Mouse events carry screen coordinates (a view converts
// them with MakeLocal); key events the 16-bit DOS key code; command and broadcast events a
// command code with an optional pointer or number. A view that used an event clears it
// (ClearEvent), which turns it into evNothing and remembers the view in infoPtr.

#include <cstdint>

#include "tv/rect.h"

namespace kavelo {

// Event kinds (bits of TEvent::what).
inline constexpr uint16_t evNothing = 0x0000;
inline constexpr uint16_t evMouseDown = 0x0001;
inline constexpr uint16_t evMouseUp = 0x0002;
inline constexpr uint16_t evMouseMove = 0x0004;
inline constexpr uint16_t evMouseAuto = 0x0008;
inline constexpr uint16_t evKeyDown = 0x0010;
inline constexpr uint16_t evMouseWheel = 0x0020;
inline constexpr uint16_t evCommand = 0x0100;
inline constexpr uint16_t evBroadcast = 0x0200;

// Event masks.
inline constexpr uint16_t evMouse =
    evMouseDown | evMouseUp | evMouseMove | evMouseAuto | evMouseWheel;
inline constexpr uint16_t evKeyboard = evKeyDown;
inline constexpr uint16_t evMessage = 0xFF00;
// Events that go to the view under the mouse, and those that go along the focus chain.
inline constexpr uint16_t positionalEvents = evMouse;
inline constexpr uint16_t focusedEvents = evKeyboard | evCommand;

struct MouseEventData {
  TPoint where;         // screen cell
  uint8_t buttons = 0;  // kMouse* masks of platform/input_event.h
  bool doubleClick = false;
  int wheel = 0;  // evMouseWheel: +1 down, -1 up
};

struct KeyDownEventData {
  uint16_t keyCode = 0;         // scan code << 8 | character code
  uint8_t controlKeyState = 0;  // kShift* bits of platform/input_event.h
  uint8_t CharCode() const { return static_cast<uint8_t>(keyCode & 0xFF); }
};

struct MessageEventData {
  uint16_t command = 0;
  void* infoPtr = nullptr;
  int32_t infoInt = 0;
};

struct TEvent {
  uint16_t what = evNothing;
  MouseEventData mouse;
  KeyDownEventData keyDown;
  MessageEventData message;
};

}  // namespace kavelo
