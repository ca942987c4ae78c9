#pragma once
// What a lookup found for a disc: the CD as the source knows it (titles, performers, year,
// style; durations as the source has them) and the source's name for the list of matches.

#include <string>
#include <vector>

#include "disc/import_cd.h"

namespace kavelo {

struct DiscMatch {
  ImportCd cd;
  std::string source;  // "CDDB-Ordner", "gnudb" or "MusicBrainz", with the entry's category
};

// The matches of one source, and the German messages (UTF-8) of what went wrong on the way.
struct DiscMatches {
  std::vector<DiscMatch> matches;
  std::vector<std::string> problems;
};

// The disc's own CD with what match knows filled in: the CD's title, performer, year and
// style, each song's title and performer by position; the tracks, their durations and the
// total stay the disc's (a match may list more or fewer tracks: the disc's count holds).
ImportCd FilledIn(const ImportCd& disc, const ImportCd& match);

// One line of the list of matches: "Interpret - Titel (Jahr) [Quelle]".
std::string MatchLine(const DiscMatch& match);

}  // namespace kavelo
