#pragma once
// The window system's program-wide state: the application and its three parts (reached as
// TProgram::application, deskTop, statusLine, menuBar), the enabled commands and whether
// they changed since the last broadcast, and the view that stands for the screen.

#include "tv/command_set.h"

namespace kavelo {

class TProgram;
class TDeskTop;
class TStatusLine;
class TMenuBar;
class TView;

struct TvState {
  TProgram* application = nullptr;
  TDeskTop* deskTop = nullptr;
  TStatusLine* statusLine = nullptr;
  TMenuBar* menuBar = nullptr;
  TCommandSet commandSet = TCommandSet::All();  // TView::GetCommands
  bool commandSetChanged = false;               // TView::CommandSetChanged
  TView* topView = nullptr;                     // TView::TheTopView
};

// The program's one window-system state; ResetProgramState() puts it back to the values
// above (the views themselves are the test's to delete).
TvState& TvGlobals();

}  // namespace kavelo
