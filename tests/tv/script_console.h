#pragma once
// ScriptConsole: an in-memory console that plays a script to the program under test. Each
// step either queues input events or checks the screen at that moment. When a step asks
// for it, the console reports "no event" once, so that the program runs its Idle. After the
// last step it sends Alt-X; a program that still asks for events after that fails the test
// through MemoryConsole's ConsoleStarved (a test must never hang).

#include <deque>
#include <functional>

#include "platform/input_event.h"
#include "platform/memory_console.h"
#include "platform/program_state.h"

namespace kavelo::testing {

class ScriptConsole : public MemoryConsole {
 public:
  using MemoryConsole::MemoryConsole;

  void Key(uint16_t keyCode, uint8_t shift = 0) {
    steps_.push_back([=, this] { PushKey(keyCode, shift); });
  }
  void Down(int x, int y) {
    steps_.push_back([=, this] { PushMouse(InputKind::kMouseDown, x, y); });
  }
  void Move(int x, int y) {
    steps_.push_back([=, this] { PushMouse(InputKind::kMouseMove, x, y); });
  }
  void Up(int x, int y) {
    steps_.push_back([=, this] { PushMouse(InputKind::kMouseUp, x, y, 0); });
  }
  void Click(int x, int y) {
    Down(x, y);
    Up(x, y);
  }
  void ResizeTo(int width, int height) {
    steps_.push_back([=, this] { Resize(width, height); });
  }
  // Reports no event once: the program runs Idle.
  void NoEvent() {
    steps_.push_back([this] { idleOnce_ = true; });
  }
  void Then(std::function<void()> check) { steps_.push_back(std::move(check)); }

  bool WaitEvent(InputEvent& event, int timeoutMs) override {
    while (PendingEvents() == 0 && !steps_.empty() && !idleOnce_) {
      auto step = std::move(steps_.front());
      steps_.pop_front();
      step();
    }
    if (idleOnce_) {
      // The program runs Idle after a poll without time-out found nothing.
      if (timeoutMs == 0) idleOnce_ = false;
      event = InputEvent{};
      return false;
    }
    if (PendingEvents() == 0 && !quitSent_) {
      quitSent_ = true;
      PushKey(kb::kAltX);
    }
    return MemoryConsole::WaitEvent(event, timeoutMs);
  }

 private:
  std::deque<std::function<void()>> steps_;
  bool idleOnce_ = false;
  bool quitSent_ = false;
};

// A clean program state with console installed for the lifetime of the object.
class ConsoleScope {
 public:
  explicit ConsoleScope(Console& console) {
    ResetProgramState();
    SetConsole(&console);
  }
  ConsoleScope(const ConsoleScope&) = delete;
  ConsoleScope& operator=(const ConsoleScope&) = delete;
  ~ConsoleScope() { ResetProgramState(); }
};

}  // namespace kavelo::testing
