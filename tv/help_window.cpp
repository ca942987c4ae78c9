#include "tv/help_window.h"

#include "platform/input_event.h"
#include "tv/help_viewer.h"
#include "tv/scroll_bar.h"

namespace kavelo {

namespace {
const TPalette kHelpWindowPalette("\x10\x11\x12\x13\x14\x15\x16\x10");
}  // namespace

THelpWindow::THelpWindow(std::unique_ptr<THelpFile> file, uint16_t context)
    : TWindow(TRect(0, 0, kWidth, kHeight), "Hilfe", wnNoNumber), file_(std::move(file)) {
  options |= ofCentered;
  growLimit = kGrowLimit;
  palette = wpCyanWindow;
  auto* bar = new TScrollBar(TRect(size.x - 1, 1, size.x, size.y - 1));
  bar->growMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
  Insert(bar);
  viewer_ = new THelpViewer(TRect(1, 1, size.x - 1, size.y - 1), bar, *file_, context);
  Insert(viewer_);
}

const TPalette& THelpWindow::GetPalette() const {
  return kHelpWindowPalette;
}

void THelpWindow::HandleEvent(TEvent& event) {
  if (event.what == evKeyDown && event.keyDown.keyCode == kb::kEsc) {
    event.what = evCommand;
    event.message.command = cmClose;
    event.message.infoPtr = nullptr;
  }
  TWindow::HandleEvent(event);
  // A closed window is gone and its event cleared; a modal one ends with the cancel that
  // the window's close made of it.
  if (event.what == evCommand && event.message.command == cmCancel && GetState(sfModal)) {
    EndModal(cmCancel);
    ClearEvent(event);
  }
}

}  // namespace kavelo
