// Fuzz target: any bytes as the JSON answer of MusicBrainz's discid or TOC lookup, read as
// the lookup reads one for a disc of 15 tracks.

#include <string>

#include "disc/musicbrainz_lookup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<kavelo::DiscMatch> matches;
  kavelo::ReadMusicBrainzReleases(std::string(reinterpret_cast<const char*>(data), size),
                                  "TqvKjMu7dMliSfmVEBtrL7sBSno-", 15, &matches);
  return 0;
}
