#pragma once
// The catalogue's program-wide state: the record buffers of the three tables, the lookup
// flags of the searches and routines, and the settings of CDP.INI.

#include "store/catalog_buffers.h"
#include "store/lookup_state.h"
#include "store/settings_record.h"

namespace kavelo {

struct StoreState {
  CatalogBuffers buffers;   // Buffers()
  LookupState lookup;       // Lookup()
  SettingsRecord settings;  // CatalogSettings()
};

// The program's one catalogue state; ResetProgramState() puts it back to empty buffers,
// cleared flags and the default settings.
StoreState& StoreGlobals();

}  // namespace kavelo
