#pragma once
// The search by performer (entry "Interpret suchen") and its continuation
// ("Weitersuchen"). Songs are searched in record order, the name anywhere in their
// Interpret (PerformerExists). Both need the CD table on a CD of a non-empty table; a match
// makes the song's CD current, leaves the song table on the
// song and sets foundFlag, so that the song list can show that song; without a match (or
// on cancel) foundFlag is cleared.

namespace kavelo {

// Asks the performer, offering the name asked last; from the first song on.
void FindPerformer(bool& foundFlag);

// Goes on from the song after the one found last, passing over further songs of the CD found
// last, to the end of the table; there a message says that no further CD has the performer.
// Without an earlier match it asks as FindPerformer does.
void FindNextPerformer(bool& foundFlag);

}  // namespace kavelo
