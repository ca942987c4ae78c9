#pragma once
// The catalogue's program-wide state: the record buffers of the three tables, the lookup
// flags of the searches and routines, the settings of CDP.INI, and the size of the batches in
// which making room moves a run (make_room.h).

#include <cstddef>

#include "store/catalog_buffers.h"
#include "store/lookup_state.h"
#include "store/settings_record.h"

namespace kavelo {

// A batch of making room (between two commits of the tables and journal writes) ends after the
// number that brings it to this many records.
inline constexpr std::size_t kRoomBatchRecords = 32768;

struct StoreState {
  CatalogBuffers buffers;                            // Buffers()
  LookupState lookup;                                // Lookup()
  SettingsRecord settings;                           // CatalogSettings()
  std::size_t roomBatchRecords = kRoomBatchRecords;  // a test makes it small
};

// The program's one catalogue state; ResetProgramState() puts it back to empty buffers,
// cleared flags and the default settings.
StoreState& StoreGlobals();

}  // namespace kavelo
