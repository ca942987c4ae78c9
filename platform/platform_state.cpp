/*
 * Holds the one PlatformState and registers a function that sets it back to its defaults.
 */
#include "platform/platform_state.h"

#include "platform/program_state.h"

namespace kavelo {

namespace {

PlatformState gPlatform;
const StateRegistration kRegistered([] { gPlatform = PlatformState{}; });

}  // namespace

PlatformState& PlatformGlobals() {
  return gPlatform;
}

}  // namespace kavelo
