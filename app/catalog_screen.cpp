/*
 * Carries out the dispatch's screen requests through shared window state, message boxes and the
 * running application.
 */
#include "app/catalog_screen.h"

#include <string>

#include "platform/cp437.h"
#include "record/record_window_state.h"
#include "store/scroll_position.h"
#include "tv/message_box.h"
#include "tv/program.h"
#include "tv/static_text.h"

namespace kavelo {

void CatalogScreen::RefreshRecordWindow() {
  RecordWindowState& window = RecordWindow();
  // While a click is pending, ScrollPos holds the position the user chose; overwriting it here
  // would lose the jump's target.
  if (!window.ScrollClicked) window.ScrollPos = ScrollPosOfCurrentRecord();
}

void CatalogScreen::ShowNothingToChange() {
  MessageBox(std::string(1, kCentreMark) + std::string("Keine Datensätze zum Ändern vorhanden!"_cp),
             mfInformation | mfOKButton);
}

void CatalogScreen::ShowHelpFileMissing() {
  MessageBox("Could not open help file.", mfError | mfOKButton);
}

void CatalogScreen::RedrawAll() {
  // Without a running application there is nothing to draw, so the call does nothing.
  if (TProgram::application != nullptr) TProgram::application->RedrawAll();
}

}  // namespace kavelo
