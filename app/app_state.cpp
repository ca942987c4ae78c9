/*
 * Keeps one state object that a reset assigns in place, so references from the accessors stay
 * valid.
 */
#include "app/app_state.h"

#include "platform/program_state.h"

namespace kavelo {

namespace {

AppState gApp;
const StateRegistration kRegistered([] { gApp = AppState{}; });

}  // namespace

AppState& AppGlobals() {
  return gApp;
}

HelpState& Help() {
  return gApp.help;
}

PaletteState& PaletteChoice() {
  return gApp.palette;
}

}  // namespace kavelo
