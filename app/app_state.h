#pragma once
// The application's program-wide state: the exit handler's previous head and whether CDP.INI was
// read, the help request in progress and the palette chosen.

#include "app/help.h"
#include "app/palettes.h"
#include "platform/exit_chain.h"

namespace kavelo {

struct ExitHandlerState {
  ExitProc previous = nullptr;  // the head of the exit chain before the handler
  bool settingsRead = false;    // MarkSettingsRead was called
};

struct AppState {
  ExitHandlerState exitHandler;  // the catalogue's exit handler
  HelpState help;                // Help()
  PaletteState palette;          // PaletteChoice()
};

// The program's one application state; ResetProgramState() puts it back to its start (no
// handler installed, palette 0).
AppState& AppGlobals();

}  // namespace kavelo
