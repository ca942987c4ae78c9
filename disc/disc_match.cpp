/*
 * Merges a chosen match into the disc's own CD and formats matches for display.
 */
#include "disc/disc_match.h"

namespace kavelo {

ImportCd FilledIn(const ImportCd& disc, const ImportCd& match) {
  ImportCd cd = disc;
  // Copied even when empty: a match without a year clears the disc's.
  cd.titel = match.titel;
  cd.interpret = match.interpret;
  cd.jahr = match.jahr;
  cd.stil = match.stil;
  // Stops at the shorter list: with 12 songs on the disc and 10 in the match, songs 11 and 12 keep
  // their texts.
  for (std::size_t i = 0; i < cd.songs.size() && i < match.songs.size(); ++i) {
    cd.songs[i].titel = match.songs[i].titel;
    cd.songs[i].interpret = match.songs[i].interpret;
  }
  return cd;
}

std::string MatchLine(const DiscMatch& match) {
  std::string line = match.cd.interpret + " - " + match.cd.titel;
  if (!match.cd.jahr.empty()) line += " (" + match.cd.jahr + ")";
  return line + " [" + match.source + "]";
}

}  // namespace kavelo
