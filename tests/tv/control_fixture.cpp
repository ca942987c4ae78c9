/*
 * Sets up the in-memory screen and application for control tests and turns simulated input into
 * handled events. The constructor resets the program state, installs the console and then creates
 * the application; the destructor deletes the application before it resets again. Key, Click and
 * Drag queue all their input before they call Pump, so a press finds its release already waiting.
 */
#include "control_fixture.h"

#include "platform/program_state.h"

namespace kavelo::testing {

// The length is given because the bytes hold zeros: a view made from the bare literal would end
// after 14 bytes.
const TPalette kPalette0(
    std::string_view("\x71\x70\x76\x74\x20\x26\x24\x12\x17\x12\x31\x31\x17\x71\x00\x31"
                     "\x30\x31\x13\x13\x30\x21\x00\x75\x70\x71\x13\x13\x70\x50\x00\x70"
                     "\x70\x72\x13\x13\x70\x70\x74\x7E\x20\x21\x2F\x76\x2E\x70\x30\x31"
                     "\x35\x1E\x2F\x17\x20\x72\x31\x31\x30\x21\x30\x31\x30\x00\x00\x3F",
                     64));

int EventRecorder::Count(uint16_t command) const {
  int n = 0;
  for (const TEvent& e : events) n += e.message.command == command ? 1 : 0;
  return n;
}

ControlTest::ControlTest() {
  ResetProgramState();
  SetConsole(&console);
  app = new PaletteZeroApp;
}

ControlTest::~ControlTest() {
  delete app;
  ResetProgramState();
}

RecordingDialog* ControlTest::OpenDialog(const TRect& bounds, std::string_view title) {
  auto* dialog = new RecordingDialog(bounds, title);
  TProgram::deskTop->Insert(dialog);
  return dialog;
}

void ControlTest::Pump() {
  for (int guard = 0; guard < 10000; ++guard) {
    TEvent event;
    app->GetEvent(event);
    // An empty event ends the loop only when the console queue is empty too; otherwise the next
    // round asks again.
    if (event.what == evNothing && console.PendingEvents() == 0) return;
    app->HandleEvent(event);
  }
  FAIL() << "events never ran out";
}

void ControlTest::Key(uint16_t keyCode, uint8_t shift) {
  console.PushKey(keyCode, shift);
  Pump();
}

void ControlTest::Click(int x, int y, bool doubleClick) {
  console.PushMouse(InputKind::kMouseDown, x, y, kMouseLeft, doubleClick);
  console.PushMouse(InputKind::kMouseUp, x, y, 0);
  Pump();
}

void ControlTest::Drag(TPoint from, const std::vector<TPoint>& path) {
  console.PushMouse(InputKind::kMouseDown, from.x, from.y);
  for (const TPoint& p : path) console.PushMouse(InputKind::kMouseMove, p.x, p.y);
  const TPoint end = path.empty() ? from : path.back();
  console.PushMouse(InputKind::kMouseUp, end.x, end.y, 0);
  Pump();
}

}  // namespace kavelo::testing
