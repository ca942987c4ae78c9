#pragma once
// CDP.INI in the current folder: the CD shown last (SavedRecNo) and the printer settings,
// kept between runs as one 145-byte record (layout in settings_record.h). Read once at start,
// written once at exit; in between the values live in CatalogSettings().

#include "store/settings_record.h"

namespace kavelo {

inline constexpr char kSettingsFileName[] = "CDP.INI";

// The program-wide settings: SavedRecNo and the three printer settings.
SettingsRecord& CatalogSettings();

// load true: reads CDP.INI into CatalogSettings(). A missing file is created empty and the
// defaults are used; a file shorter than one record (a run killed before its exit wrote it)
// is taken like a missing one and left for the exit to fill. A stored record number is
// limited to 0..RecCount of the current table (the CD table), 0 becomes 1 when the table is
// not empty, and a start sequence that does not begin with "#" is dropped.
// load false: writes CatalogSettings() as the whole file, SavedRecNo 0 written as 1 when the
// table is not empty.
// A failure to open, read or write the file is an engine error with the DOS I/O result as
// its number.
void SettingsFile(bool load);

}  // namespace kavelo
