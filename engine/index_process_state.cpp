/*
 * Holds the one shared state object, built on first call.
 */
#include "engine/index_process_state.h"

namespace kavelo {

IndexProcessState& IndexProcess() {
  static IndexProcessState state;
  return state;
}

}  // namespace kavelo
