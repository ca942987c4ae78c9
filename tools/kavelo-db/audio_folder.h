#pragma once
// The CDs of a folder of ripped audio files (tagged_audio.h), the folder's own files only:
//   - one CD per disc number (DISCNUMBER; files without one belong to disc 1 or, when no file
//     has one, to the folder's one CD); a set of several discs (a count "2/3" above 1, or
//     several numbers in the folder) has " (CD n)" appended to each CD's title;
//   - the CD's title is the album, its performer the album artist, else the first track's
//     artist; the year and the style come from the first track that has them;
//   - the songs in the order of their track numbers, files without one after them in name
//     order; a song's performer is its artist, else the CD's; its title, else the file name
//     without its extension;
//   - the durations from the audio properties, the CD's total their sum.
// A file with an audio extension that TagLib cannot read ends the reading with its name; a
// folder without audio files is an error too.

#include <string>

#include "disc/import_cd.h"

namespace kavelo {

ReadResult ReadAudioFolder(const std::string& folder);

}  // namespace kavelo
