/*
 * Holds the shared TvState and registers a reset that reassigns its defaults.
 */
#include "tv/tv_state.h"

#include "platform/program_state.h"

namespace kavelo {

namespace {

TvState gTv;
const StateRegistration kRegistered([] { gTv = TvState{}; });

}  // namespace

TvState& TvGlobals() {
  return gTv;
}

}  // namespace kavelo
