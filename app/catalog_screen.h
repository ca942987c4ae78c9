#pragma once
// CatalogScreen: what the command dispatch asks of the screen, done on the running
// application: the record window's refresh, the two message boxes and the redraw after a
// palette change.

#include "app/command_dispatch.h"

namespace kavelo {

class CatalogScreen : public ShellScreen {
 public:
  // Sets the scroll position from the current record unless a scroll-bar click set it. No
  // record window is built yet in this program, so nothing is drawn.
  void RefreshRecordWindow() override;
  // "Keine Datensätze zum Ändern vorhanden!", centred, in an information box with OK.
  void ShowNothingToChange() override;
  // "Could not open help file." in an error box with OK.
  void ShowHelpFileMissing() override;
  void RedrawAll() override;
};

}  // namespace kavelo
