#pragma once
// Looking through the whole catalogue: the CDs stored twice, the titles that contain a text,
// and the statistics. Each needs work area 1 current on a CD of a non-empty table and leaves
// it current; the search and the statistics show a progress window when they take longer
// than half a second (late_progress.h).

namespace kavelo {

// "Doppelte CDs": every CD (of those the Art filter shows) whose title and performer another
// such CD has too (store/double_key.h), the doubles one below the other, in a list to go to.
// None: a message.
void ShowDoubleCds();

// "Titel enthält...": asks a text and lists every CD title and song title (of the CDs the Art
// filter shows) that contains it anywhere (store/title_matches.h): CD number, CD title, song
// title. Ok goes to the CD, and for a song shows the CD's songs with that one focused. No
// match, or a blank text: a message. Cancel: nothing.
void FindInTitles();

// "Statistik": the figures of the CDs the Art filter shows (store/catalogue_statistics.h) in
// a window with bars, closed with Ok or Esc.
void ShowStatistics();

}  // namespace kavelo
