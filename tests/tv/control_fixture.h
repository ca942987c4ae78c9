#pragma once
// A test application on the in-memory console for the controls' tests: 80x25 screen, the
// desktop from row 1 to row 23, the application palette 0 of the catalogue program (so
// every attribute checked is one the program shows), and helpers that feed events.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input_event.h"
#include "platform/memory_console.h"
#include "tv/application.h"
#include "tv/desktop.h"
#include "tv/dialog.h"

namespace kavelo::testing {

// The catalogue program's first colour scheme.
extern const TPalette kPalette0;

class PaletteZeroApp : public TApplication {
 public:
  const TPalette& GetPalette() const override { return kPalette0; }
};

// Records the broadcasts and commands that reach it (insert it into the dialog).
class EventRecorder : public TView {
 public:
  EventRecorder() : TView(TRect(0, 0, 0, 0)) { eventMask |= evBroadcast; }
  void HandleEvent(TEvent& event) override {
    if (event.what == evBroadcast || event.what == evCommand) events.push_back(event);
  }
  int Count(uint16_t command) const;
  std::vector<TEvent> events;
};

// A dialog that remembers the commands that reached it (and lets TDialog handle them).
class RecordingDialog : public TDialog {
 public:
  using TDialog::TDialog;
  void HandleEvent(TEvent& event) override {
    if (event.what == evCommand) commands.push_back(event.message.command);
    TDialog::HandleEvent(event);
  }
  std::vector<uint16_t> commands;
};

// The in-memory console that calls onWait whenever the program waits for input, so that a
// test can look at the screen while a modal view runs.
class CapturingConsole : public MemoryConsole {
 public:
  bool WaitEvent(InputEvent& event, int timeoutMs) override {
    if (onWait) onWait();
    return MemoryConsole::WaitEvent(event, timeoutMs);
  }
  std::function<void()> onWait;
};

class ControlTest : public ::testing::Test {
 protected:
  ControlTest();
  ~ControlTest() override;

  // Inserts a dialog at bounds (desktop coordinates) into the desktop, not modal.
  RecordingDialog* OpenDialog(const TRect& bounds, std::string_view title = "Test");
  // Hands every queued console event (and what they post) to the application.
  void Pump();
  void Key(uint16_t keyCode, uint8_t shift = 0);
  // Press and release of the left button at screen cell (x, y).
  void Click(int x, int y, bool doubleClick = false);
  // Press at from, moves to each cell of path, release at the last.
  void Drag(TPoint from, const std::vector<TPoint>& path);
  std::string Row(int y) const { return console.RowText(y); }
  std::string Row(int y, int x0, int x1) const { return console.RowText(y, x0, x1); }
  uint8_t Attr(int x, int y) const { return console.AttrAt(x, y); }
  // The attribute that dialog colour n shows with palette 0.
  static uint8_t DialogAttr(int n) { return kPalette0[31 + n]; }

  CapturingConsole console;
  PaletteZeroApp* app = nullptr;
};

}  // namespace kavelo::testing
