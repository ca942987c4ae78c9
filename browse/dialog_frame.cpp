/*
 * Builds a dialog and runs it in two separate calls, so the caller can insert controls in between
 * and read them afterwards.
 */
#include "browse/dialog_frame.h"

#include "tv/commands.h"
#include "tv/desktop.h"
#include "tv/program.h"
#include "tv/view_flags.h"

namespace kavelo {

std::unique_ptr<TDialog> NewCentredDialog(const TRect& bounds, std::string_view title,
                                          uint16_t helpCtx) {
  auto dialog = std::make_unique<TDialog>(bounds, title);
  dialog->options |= ofCenterX;
  dialog->helpCtx = helpCtx;
  return dialog;
}

uint16_t RunDialog(TDialog& dialog) {
  // Without a desktop the caller sees the same result as a cancelled dialog.
  if (TProgram::deskTop == nullptr) return cmCancel;
  return TProgram::deskTop->ExecView(&dialog);
}

}  // namespace kavelo
