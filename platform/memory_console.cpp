#include "platform/memory_console.h"

#include <algorithm>

namespace kavelo {

MemoryConsole::MemoryConsole(int width, int height)
    : width_(width), height_(height), cells_(static_cast<std::size_t>(width * height)) {}

void MemoryConsole::Write(int x, int y, const Cell* cells, int count) {
  if (y < 0 || y >= height_) return;
  for (int i = 0; i < count; ++i) {
    int cx = x + i;
    if (cx >= 0 && cx < width_) cells_[static_cast<std::size_t>(y * width_ + cx)] = cells[i];
  }
}

Cell MemoryConsole::CellAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Cell{};
  return cells_[static_cast<std::size_t>(y * width_ + x)];
}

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
  std::vector<Cell> next(static_cast<std::size_t>(width * height));
  for (int y = 0; y < std::min(height, height_); ++y) {
    for (int x = 0; x < std::min(width, width_); ++x) {
      next[static_cast<std::size_t>(y * width + x)] = CellAt(x, y);
    }
  }
  cells_ = std::move(next);
  width_ = width;
  height_ = height;
  InputEvent e;
  e.kind = InputKind::kResize;
  e.where = {width, height};
  events_.push_back(e);
}

std::string MemoryConsole::RowText(int y) const {
  return RowText(y, 0, width_);
}

std::string MemoryConsole::RowText(int y, int x0, int x1) const {
  std::string s;
  for (int x = x0; x < x1; ++x) s += static_cast<char>(CellAt(x, y).ch);
  return s;
}

}  // namespace kavelo
