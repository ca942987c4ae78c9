#include "platform/memory_console.h"

namespace kavelo {

MemoryConsole::MemoryConsole(int width, int height) : grid_(width, height) {}

void MemoryConsole::SetCursor(int x, int y) {
  cursor_ = {x, y};
}

bool MemoryConsole::WaitEvent(InputEvent& event, int /*timeoutMs*/) {
  if (events_.empty()) {
    event = InputEvent{};
    return false;
  }
  event = events_.front();
  events_.pop_front();
  return true;
}

void MemoryConsole::Sound(int /*frequencyHz*/, int /*durationMs*/) {
  ++sounds_;
}

void MemoryConsole::PushKey(uint16_t keyCode, uint8_t shiftState) {
  InputEvent e;
  e.kind = InputKind::kKeyDown;
  e.keyCode = keyCode;
  e.shiftState = shiftState;
  events_.push_back(e);
}

void MemoryConsole::PushMouse(InputKind kind, int x, int y, uint8_t buttons, bool doubleClick) {
  InputEvent e;
  e.kind = kind;
  e.where = {x, y};
  e.buttons = buttons;
  e.doubleClick = doubleClick;
  events_.push_back(e);
}

void MemoryConsole::Resize(int width, int height) {
  grid_.Resize(width, height);
  InputEvent e;
  e.kind = InputKind::kResize;
  e.where = {width, height};
  events_.push_back(e);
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
