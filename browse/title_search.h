#pragma once
// The searches by title: the first CD, or the first song, whose title begins with the text
// asked, compared as the title indexes compare (Upper(Fold(...)), so "über" finds
// "Über alles"). Both need the CD table not empty and on a CD, and leave the current work
// area as it was; the controlling orders are CDNR and CDSNR again afterwards.

#include <string>

namespace kavelo {

// Asks a CD title (up to 40 characters). Found: that CD becomes current. No match, an empty
// or blank text: a message, and the CD that was current stays. Cancel: nothing.
void FindCdByTitle();

// Asks a song title (up to 32 characters). Found: the song table stands on the first song
// (in title order) whose CD the CD table shows, that CD becomes current and foundFlag is
// set. No match: a message and both tables stay where they were. foundFlag is cleared
// unless a song was found, so that no song list follows a failed or cancelled search.
void FindSongByTitle(bool& foundFlag);

// The key prefix of a typed title: Upper(Fold(text)); empty for a blank text.
std::string TitleKeyPrefix(const std::string& text);

}  // namespace kavelo
