/*
 * Creates the shared lookup state on first use and keeps it until exit.
 */
#include "store/lookup_state.h"

namespace kavelo {

LookupState& Lookup() {
  static LookupState state;
  return state;
}

}  // namespace kavelo
