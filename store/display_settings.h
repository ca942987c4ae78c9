#pragma once
// The display settings kept in the free-number table CDGAD.DBF: the colour palette and the
// window system's show-markers switch, read from the first record in GadNr order.
//
// Storage: the program keeps them in a settings record whose GadNr is blank (five blanks).
// Its CDGADNR key, five blanks and the record number, sorts before the key of every pooled
// number, so it is always the first record in GadNr order, and the pool operations pass over
// it (free_number_pool.h). A table without such a record (an empty pool, or files written
// elsewhere) gives the values of whatever record is first, or palette 0 without markers when
// the table is empty.

#include <cstdint>

#include "store/records.h"

namespace kavelo {

struct DisplaySettings {
  int32_t Palette = 0;
  bool Markers = false;
  // Read only: the palette was chosen, that is the settings record holds it, or the first
  // record names another palette than 0 (files written elsewhere keep the choice there).
  bool Chosen = false;
};

// True for the settings record (blank GadNr).
bool IsSettingsRecord(const GadRecord& record);

// The values of the first record of area 3 in GadNr order. The current area is kept.
DisplaySettings ReadDisplaySettings();

// Writes the values into the settings record, appending one when the table has none, so that
// the next ReadDisplaySettings returns them. The pool's numbers are not touched; the current
// area is kept.
void StoreDisplaySettings(const DisplaySettings& settings);

}  // namespace kavelo
