/*
 * Keeps the one instance and registers a callback that overwrites it with defaults.
 */
#include "browse/lists_state.h"

#include "platform/program_state.h"

namespace kavelo {

namespace {

ListsState gLists;
const StateRegistration kRegistered([] { gLists = ListsState{}; });

}  // namespace

ListsState& Lists() {
  return gLists;
}

}  // namespace kavelo
