#pragma once
// The message boxes of the application shell.

namespace kavelo {

// "Keine Datensätze zum Ändern vorhanden!" centred, information box with OK: the change
// command on an empty CD table.
void ShowNothingToChange();
// "Could not open help file.", error box with OK.
void ShowHelpFileMissing();
// "Not enough memory available to complete operation.", error box with OK.
void ShowOutOfMemory();

}  // namespace kavelo
