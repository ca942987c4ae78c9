#pragma once
// Which index files are open, process-wide: an index file may be open in one slot of one
// work area only. The index component notes every open and close; the build asks before it
// writes a file.

#include <string>

namespace kavelo {

// Notes that the file at fullPath is open in area.
void NoteIndexOpened(const std::string& fullPath, int area);
void NoteIndexClosed(const std::string& fullPath);
// The work area holding the file open, or 0.
int AreaHoldingIndex(const std::string& fullPath);

}  // namespace kavelo
