/*
 * Carries out the shell's screen requests by passing them to the record window, the message boxes
 * and the application object; it keeps no state of its own.
 */
#include "app/shell_screen.h"

#include <string>

#include "platform/cp437.h"
#include "record/record_window.h"
#include "tv/message_box.h"
#include "tv/program.h"

namespace kavelo {

namespace {

// A line starting with this character is centred in the box.
constexpr char kCentreLine = '\x03';

}  // namespace

bool TvShellScreen::RecordWindowShown() const {
  return CurrentRecordWindow() != nullptr;
}

void TvShellScreen::RefreshRecordWindow() {
  // The namespace qualifier picks the free function; without it the member would call itself
  // without end.
  kavelo::RefreshRecordWindow();
}

void TvShellScreen::ShowNothingToChange() {
  MessageBox(kCentreLine + "Keine Datensätze zum Ändern vorhanden!"_cp, mfInformation | mfOKButton);
}

void TvShellScreen::ShowHelpFileMissing() {
  MessageBox("Could not open help file.", mfError | mfOKButton);
}

void TvShellScreen::RedrawAll() {
  // Before the application object exists there is nothing to draw, so the call does nothing.
  if (TProgram::application) TProgram::application->RedrawAll();
}

void ShowOutOfMemory() {
  MessageBox("Not enough memory available to complete operation.", mfError | mfOKButton);
}

}  // namespace kavelo
