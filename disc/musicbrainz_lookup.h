#pragma once
// MusicBrainz's web service (version 2, JSON):
//
//   GET <url>/discid/<MusicBrainz disc ID>?inc=recordings+artist-credits&fmt=json
//     200 the disc with its "releases"; 404 the ID is unknown, and then the TOC lookup:
//   GET
//   <url>/discid/-?toc=<first>+<last>+<leadout>+<offsets>&inc=recordings+artist-credits&fmt=json
//     200 {"releases": [...]} of the releases whose medium has a table like this one.
//
// Each release gives one match: its title (with " (CD n)" on a release of several media),
// its artist credit, the year of its date, and the tracks of its medium that holds this disc
// (the one listing the disc ID, else the first with as many tracks as the disc). The
// User-Agent names the program, its version and the user's contact address; requests keep
// at least a second apart, as the service's rules ask.

#include <string>

#include "disc/disc_id.h"
#include "disc/disc_match.h"

namespace kavelo {

// The releases MusicBrainz at url knows for the disc, or the problem.
DiscMatches LookUpMusicBrainz(const std::string& url, const std::string& contact,
                              const DiscIds& ids, const DiscToc& toc, int timeLimitSeconds);

// The matches of an answer's JSON text for a disc of trackCount tracks with ID discId; false
// when the text is no JSON object with a list "releases".
bool ReadMusicBrainzReleases(const std::string& json, const std::string& discId, int trackCount,
                             std::vector<DiscMatch>* matches);

}  // namespace kavelo
