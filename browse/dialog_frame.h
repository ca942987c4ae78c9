#pragma once
// The shape the catalogue's own dialogs share: a dialog centred horizontally on the desktop
// (its top row as given) with a help context, run modally.

#include <cstdint>
#include <memory>
#include <string_view>

#include "tv/dialog.h"

namespace kavelo {

// A new dialog of bounds (its left edge replaced when it is inserted) with title and help
// context helpCtx.
std::unique_ptr<TDialog> NewCentredDialog(const TRect& bounds, std::string_view title,
                                          uint16_t helpCtx);

// Runs dialog modally on the desktop and returns the command that ended it; without a
// desktop, cmCancel. The dialog stays the caller's, so that its controls can be read after.
uint16_t RunDialog(TDialog& dialog);

}  // namespace kavelo
