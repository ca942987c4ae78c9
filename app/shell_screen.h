#pragma once
// The shell's screen work on the window system: the record window's refresh, the message
// boxes of the shell, and the redraw after a palette change.

#include "app/command_dispatch.h"

namespace kavelo {

class TvShellScreen : public ShellScreen {
 public:
  // CurrentRecordWindow() is not null.
  bool RecordWindowShown() const override;
  void RefreshRecordWindow() override;
  // "Keine Datensätze zum Ändern vorhanden!" centred, information box with OK.
  void ShowNothingToChange() override;
  // "Could not open help file.", error box with OK.
  void ShowHelpFileMissing() override;
  // Releases the cached drawings and draws the whole application again.
  void RedrawAll() override;
};

// "Not enough memory available to complete operation.", error box with OK: OutOfMemory.
void ShowOutOfMemory();

}  // namespace kavelo
