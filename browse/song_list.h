#pragma once
// The "Song-Liste": the songs of the CD current in work area 1, in song-number order.

namespace kavelo {

// Needs CDSNR the controlling index of the song table. With focusCurrentSong the line of the
// song current in work area 2 is focused (the last line with its title), else the first line.
// The result of the dialog is not used. Afterwards the song table is back on the record
// current on entry; a song table without any record shows an empty list.
void ShowSongList(bool focusCurrentSong);

}  // namespace kavelo
