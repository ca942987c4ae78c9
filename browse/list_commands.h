#pragma once
// The commands behind the list windows: the CD table (F2) and the songs of the current CD
// (F3, the "Songs" button, and after a song or performer search). Both need the CD table not
// empty and on a CD, and leave the current work area as it was.

namespace kavelo {

// The "Übersichts-Liste": on Ok the CD of the chosen line becomes current, on cancel (or Ok
// on an empty list) the CD that was current before.
void ShowCdTable();

// The "Song-Liste" of the current CD; afterSearch focuses the song a search found.
void ShowSongs(bool afterSearch);

}  // namespace kavelo
