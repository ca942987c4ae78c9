/*
 * Holds the single StoreState behind the accessors; a reset assigns new contents in place, so
 * references handed out earlier still refer to the current state.
 */
#include "store/store_state.h"

#include "platform/program_state.h"
#include "store/settings_file.h"

namespace kavelo {

namespace {

StoreState gStore;
const StateRegistration kRegistered([] { gStore = StoreState{}; });

}  // namespace

StoreState& StoreGlobals() {
  return gStore;
}

CatalogBuffers& Buffers() {
  return gStore.buffers;
}

LookupState& Lookup() {
  return gStore.lookup;
}

SettingsRecord& CatalogSettings() {
  return gStore.settings;
}

}  // namespace kavelo
