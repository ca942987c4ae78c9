#pragma once
// The catalogue's program-wide state: the record buffers of the three tables, the lookup
// flags of the searches and routines, the settings of CDP.INI, the size of the batches in
// which making room moves a run (make_room.h) and the CD a list holds as the one the record
// window shows.

#include <cstddef>
#include <optional>

#include "store/catalog_buffers.h"
#include "store/lookup_state.h"
#include "store/settings_record.h"
#include "store/shown_cd.h"

namespace kavelo {

// A batch of making room (between two commits of the tables and journal writes) ends after the
// number that brings it to this many records.
inline constexpr std::size_t kRoomBatchRecords = 32768;

struct StoreState {
  CatalogBuffers buffers;                            // Buffers()
  LookupState lookup;                                // Lookup()
  SettingsRecord settings;                           // CatalogSettings()
  std::size_t roomBatchRecords = kRoomBatchRecords;  // a test makes it small
  std::optional<ShownCd> heldCd;  // the CD of the living ShownCdHold (CurrentShownCd())
};

// The program's one catalogue state; ResetProgramState() puts it back to empty buffers,
// cleared flags and the default settings.
StoreState& StoreGlobals();

}  // namespace kavelo
