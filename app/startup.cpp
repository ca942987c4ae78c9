/*
 * Brings the catalogue to a usable state, then reports what was noticed on the way. The tables are
 * opened first, the journal is rolled forward next, and only then are position and palette
 * restored, so both rest on the tables as they stand after the journal. The notices wait for a
 * separate call because they need message boxes.
 */
#include "app/startup.h"

#include <cstdlib>

#include "app/colour_dialog.h"
#include "app/exit_handler.h"
#include "app/palettes.h"
#include "engine/navigation.h"
#include "engine/unfinished_append.h"
#include "engine/work_area.h"
#include "platform/console.h"
#include "record/record_window_state.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/display_settings.h"
#include "store/journal_roll_forward.h"
#include "store/scroll_position.h"
#include "store/settings_file.h"
#include "tv/message_box.h"

namespace kavelo {

void StartCatalogue() {
  TheConsole().Clear();
  TheConsole().Flush();
  InstallCatalogExitHandler();
  OpenCatalogueTables(UnfitIndex::kRebuild);
  RollForwardJournal();
  RestorePosition();
  RestoreColours();
}

void ShowStartNotices() {
  for (const std::string& notice : TakeOpenNotices()) {
    MessageBox(notice, mfInformation | mfOKButton);
  }
}

void RestorePosition() {
  SettingsFile(true);
  MarkSettingsRead();
  // A reference, so the limits below also correct the number held in the settings: with 3 CDs, 0
  // becomes 1 and 9 becomes 3; with none, 5 becomes 0.
  int32_t& saved = CatalogSettings().SavedRecNo;
  int32_t count = RecCount();
  if (saved == 0 && count > 0) saved = 1;
  if (count < saved) saved = count;
  if (count > 0) GO(saved);
  // A deleted CD (marked until the reorganisation) is not shown: its neighbour in the order is.
  if (count > 0 && Buffers().Cd.Deleted) {
    SKIP(1);
    if (dEOF()) GoBottom();
  }
  RecordWindowState& window = RecordWindow();
  // Read only after the moves above, since it depends on the current record.
  window.ScrollPos = ScrollPosOfCurrentRecord();
  window.ClickRow = static_cast<int16_t>(kScrollTrackTopRow + window.ScrollPos);
  window.PrevClickRow = window.ClickRow;
}

void RestoreColours() {
  DisplaySettings display = ReadDisplaySettings();
  PaletteChoice().PaletteIndex = PaletteIndexFor(display.Palette);
  const char* noColour = std::getenv("NO_COLOR");
  if (!display.Chosen && noColour != nullptr && *noColour != '\0') {
    PaletteChoice().PaletteIndex = kFirstMonoPalette;
  }
}

}  // namespace kavelo
