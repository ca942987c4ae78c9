/*
 * Reads and writes the palette and the marker switch through the buffer of the pool table's first
 * record. Reading takes whatever record GoTop reaches. Storing rewrites that record only when its
 * GadNr is blank, and otherwise appends a blank-numbered one, so a pooled number is never
 * overwritten.
 */
#include "store/display_settings.h"

#include "engine/editing.h"
#include "engine/navigation.h"
#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "engine/work_area_registry.h"
#include "store/area_scope.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/cd_number.h"

namespace kavelo {

namespace {}  // namespace

bool IsSettingsRecord(const GadRecord& record) {
  return RTrim(record.GadNr.View()).empty();
}

DisplaySettings ReadDisplaySettings() {
  const AreaScope pool(kGadArea);
  GoTop();
  const GadRecord& first = Buffers().Gad;
  DisplaySettings settings{first.Palette, first.Markers, false};
  // A first record with a real number and palette 0 gives false; a blank GadNr gives true even
  // with palette 0.
  settings.Chosen = !dEOF() && (IsSettingsRecord(first) || first.Palette != 0);
  return settings;
}

void StoreDisplaySettings(const DisplaySettings& settings) {
  const AreaScope pool(kGadArea);
  GoTop();
  GadRecord& gad = Buffers().Gad;
  bool present = !dEOF() && IsSettingsRecord(gad);
  if (!present) {
    ClearRecord();
    gad.GadNr = Replicate(' ', kCdNumberWidth);
  }
  gad.Palette = settings.Palette;
  gad.Markers = settings.Markers;
  if (present) {
    REPLACE();
  } else {
    Append();
  }
}

}  // namespace kavelo
