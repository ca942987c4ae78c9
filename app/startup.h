#pragma once
// The start of the catalogue, before the application object is built: the screen cleared,
// the exit handler installed, the three tables opened with their index files (missing ones
// built behind the progress window), the CD shown last made current again and the palette
// taken from the free-number table.

namespace kavelo {

// All of the above, in that order; leaves work area 1 current. Engine errors propagate.
void StartCatalogue();

// Says in a message box (one line each) what the start dropped as unfinished appends
// (engine/unfinished_append.h); the application object exists.
void ShowStartNotices();

// Reads CDP.INI and goes to the CD stored there, limited to the CD table: 0 becomes 1 and a
// number above the count becomes the count, nothing moves on an empty table. The record
// window's scroll position and click rows follow the record. Area 1 must be current.
void RestorePosition();

// Takes the palette index from the first record of the free-number table (palette 0 for a
// number outside 0..4). When no palette was chosen and the environment sets NO_COLOR to a
// non-empty value (the no-color.org convention), the first black-and-white palette is taken
// instead; it is not stored. The current area is kept.
void RestoreColours();

}  // namespace kavelo
