/*
 * Turns keys and commands into the result of a modal run. The window handles each event first; an
 * Esc or Enter it leaves is posted again as cmCancel or cmDefault. A result command goes to
 * EndModal, after which TGroup::Execute asks Valid and runs on if that refuses.
 */
#include "tv/dialog.h"

#include "platform/input_event.h"

namespace kavelo {

namespace {
const TPalette kDialogPalette(
    "\x20\x21\x22\x23\x24\x25\x26\x27\x28\x29\x2A\x2B\x2C\x2D\x2E\x2F"
    "\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39\x3A\x3B\x3C\x3D\x3E\x3F");
}  // namespace

TDialog::TDialog(const TRect& bounds, std::string_view title, uint16_t helpContext)
    : TWindow(bounds, title, wnNoNumber) {
  helpCtx = helpContext;
  growMode = 0;
  flags = wfMove | wfClose;
  palette = wpGrayWindow;
}

const TPalette& TDialog::GetPalette() const {
  return kDialogPalette;
}

void TDialog::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  if (event.what == evKeyDown) {
    if (event.keyDown.keyCode == kb::kEsc) {
      TEvent cancel;
      cancel.what = evCommand;
      cancel.message.command = cmCancel;
      PutEvent(cancel);
      ClearEvent(event);
    } else if (event.keyDown.keyCode == kb::kEnter) {
      TEvent pressDefault;
      pressDefault.what = evBroadcast;
      pressDefault.message.command = cmDefault;
      PutEvent(pressDefault);
      ClearEvent(event);
    }
  } else if (event.what == evCommand) {
    switch (event.message.command) {
      case cmOK:
      case cmCancel:
      case cmYes:
      case cmNo:
        // Without sfModal the command stays uncleared for whoever handles it next.
        if (GetState(sfModal)) {
          EndModal(event.message.command);
          ClearEvent(event);
        }
        break;
      default:
        break;
    }
  }
}

// Cancelling skips the subviews' checks, so that unfinished input cannot keep the dialog open.
bool TDialog::Valid(uint16_t command) {
  return command == cmCancel || TWindow::Valid(command);
}

}  // namespace kavelo
