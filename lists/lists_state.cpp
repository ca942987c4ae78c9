/*
 * Keeps one state object, created on first use.
 */
#include "lists/lists_state.h"

namespace kavelo {

ListsState& Lists() {
  static ListsState state;
  return state;
}

void ResetListsState() {
  // Assigned in place, so references from Lists() stay valid.
  Lists() = ListsState{};
}

}  // namespace kavelo
