#pragma once
// The help contexts of the record module's dialogs, so that F1 in one shows its own topic and
// the status line offers its keys.

#include <cstdint>

namespace kavelo {

// "Songs der CD ...": the song dialog.
inline constexpr uint16_t hcSongDialog = 1407;
// "Angaben bearbeiten" for a changed CD and for a new one: the topics "CD ändern" and "Neue
// CD" of the menu entries.
inline constexpr uint16_t hcEntryChangedCd = 1410;
inline constexpr uint16_t hcEntryNewCd = 1411;

}  // namespace kavelo
