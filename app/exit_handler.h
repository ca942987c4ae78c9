#pragma once
// The catalogue's exit handler: at every end of the program once start-up has installed it
// (the quit command, an engine error, a termination signal such as SIGHUP when the terminal
// window is closed, SIGTERM) it stores the CD shown last and the settings in CDP.INI and
// closes every work area, which writes every index header.

namespace kavelo {

// Installs the handler at the head of the exit chain, keeping the previous head, which the
// handler puts back when it runs so that the rest of the chain follows.
void InstallCatalogExitHandler();

// Start-up calls this once CDP.INI has been read: from then on the handler writes the file.
// Before that (a table that could not be opened), writing it would replace the user's
// printer settings with the defaults, so the handler leaves it alone.
void MarkSettingsRead();

// The handler itself: the previous head put back; SavedRecNo := RecNo of the CD table (while a
// list walks the table under a ShownCdHold, the held CD's record instead);
// CDP.INI written; every work area closed; area 1 selected. An engine error on the way
// (CDP.INI read-only, a full disk) does not stop the rest; once all is closed, the first such
// error is shown on the engine's error screen and the program ends with its number.
void CatalogExitHandler();

}  // namespace kavelo
