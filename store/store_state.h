#pragma once
// The catalogue's program-wide state: the record buffers of the three tables, the lookup
// flags of the searches and routines, the settings of CDP.INI and the CD a list holds as the
// one the record window shows.

#include <optional>

#include "store/catalog_buffers.h"
#include "store/lookup_state.h"
#include "store/settings_record.h"
#include "store/shown_cd.h"

namespace kavelo {

struct StoreState {
  CatalogBuffers buffers;         // Buffers()
  LookupState lookup;             // Lookup()
  SettingsRecord settings;        // CatalogSettings()
  std::optional<ShownCd> heldCd;  // the CD of the living ShownCdHold (CurrentShownCd())
};

// The program's one catalogue state; ResetProgramState() puts it back to empty buffers,
// cleared flags and the default settings.
StoreState& StoreGlobals();

}  // namespace kavelo
