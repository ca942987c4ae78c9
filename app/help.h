#pragma once
// The context help: F1 (also while a menu is open, where the status line has no F1 key) or
// the help command opens the help file at the help context of the focused view.

#include <cstdint>
#include <functional>
#include <memory>

#include "app/command_dispatch.h"
#include "platform/file_system.h"
#include "tv/event.h"

namespace kavelo {

struct HelpState {
  bool HelpInUse = false;  // true while a help request is being carried out
};
// The program's one help state (in AppGlobals()).
HelpState& Help();

// Shows the help for helpContext from the open help file; the help viewer sets it.
using HelpViewer = std::function<void(std::unique_ptr<File> helpFile, uint16_t helpContext)>;

// The help step of GetEvent. A key-down of F1 or the help command, while no help request is
// being carried out, opens the file HelpFileName() names, read only. When it cannot be
// opened the error box "Could not open help file." is shown on screen and the event passes on;
// otherwise viewer (when set) shows the help at helpContext and the event is cleared.
// Any other event passes on unchanged.
void HandleHelpRequest(TEvent& event, uint16_t helpContext, const HelpViewer& viewer,
                       ShellScreen& screen);

}  // namespace kavelo
