#pragma once
// The search by performer (entry "Interpret suchen") and its continuation
// ("Weitersuchen"). Songs are searched in CD-number order (the song table's CDSNR order),
// the name anywhere in their Interpret by the rule of PerformerExists, so each CD comes
// once, in number order. Both need the CD table on a CD of a non-empty table; a match makes
// the song's CD current, leaves the song table on the song and sets foundFlag, so that the
// song list can show that song; without a match (or on cancel) foundFlag is cleared.

namespace kavelo {

// Asks the performer, offering the name asked last; from the first song of the lowest CD
// number on.
void FindPerformer(bool& foundFlag);

// Goes on from the song found last, passing over the further songs of its CD, to the next
// CD in number order with a song of the performer, up to the last CD; there a message says
// that no further CD has the performer. Without an earlier match it asks as FindPerformer
// does.
void FindNextPerformer(bool& foundFlag);

}  // namespace kavelo
