#pragma once
// The context help: F1 (also while a menu is open, where the status line has no F1 key) or
// the help command opens the help file at the help context of the focused view.

#include <cstdint>
#include <functional>
#include <memory>

#include "app/command_dispatch.h"
#include "tv/event.h"
#include "tv/help_file.h"

namespace kavelo {

struct HelpState {
  bool HelpInUse = false;  // true while a help request is being carried out
};
HelpState& Help();
void ResetHelpState();

// Shows the help for helpContext from a help file that opened well.
using HelpViewer = std::function<void(std::unique_ptr<THelpFile> helpFile, uint16_t helpContext)>;

// The application's viewer: the help window on helpFile at helpContext, run modally over the
// whole application and destroyed after it closes. Needs the application object.
void RunHelpWindow(std::unique_ptr<THelpFile> helpFile, uint16_t helpContext);

// The help step of GetEvent. A key-down of F1 or the help command, while no help request is
// being carried out, opens the file HelpFileName() names, read only, as a help file object.
// When it is missing or is no help file (unreadable, a directory, empty, truncated, damaged,
// foreign) the error box "Could not open help file." is shown on screen and the event passes
// on; otherwise viewer (when set) shows the help at helpContext and the event is cleared.
// Any other event passes on unchanged.
void HandleHelpRequest(TEvent& event, uint16_t helpContext, const HelpViewer& viewer,
                       ShellScreen& screen);

}  // namespace kavelo
