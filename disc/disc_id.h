#pragma once
// The two identifiers by which the CD databases know a disc, computed from its table of
// contents with libdiscid:
//   - the CDDB disc ID of freedb and gnudb, eight hexadecimal digits: a checksum of the
//     tracks' start seconds, the playing time and the number of tracks;
//   - the MusicBrainz disc ID, 28 characters: SHA-1 of the first and last track numbers and
//     the lead-out and track offsets, in MusicBrainz's variant of Base64.
// The table holds the audio tracks of the disc's first session, as libdiscid reads a drive.

#include <string>
#include <vector>

namespace kavelo {

inline constexpr int kLeadInFrames = 150;  // the two seconds before track 1's offset 0

// A disc's table of contents. Offsets are in frames (75 a second) counted from the start of
// the disc, lead-in included, as the databases take them (track 1 of a pressed CD at 150).
struct DiscToc {
  int firstTrack = 1;
  std::vector<int> offsets;  // offsets[i]: the start of track firstTrack + i
  int leadOut = 0;           // the end of the last track
};

struct DiscIds {
  std::string freedb;       // "b60d770f"
  std::string musicBrainz;  // "TqvKjMu7dMliSfmVEBtrL7sBSno-"
};

// The identifiers of toc, with libdiscid in the module of media_calls.h; false with the
// reason (UTF-8) in *why when the table is no table of a CD (no tracks, more than 99, offsets
// that do not increase or pass the lead-out) or the module cannot be loaded.
bool ComputeDiscIds(const DiscToc& toc, DiscIds* ids, std::string* why);

// The table as the CDDB protocol's query and MusicBrainz's TOC lookup take it, with sep
// between the numbers: the CDDB form is "N off1 ... offN seconds", the MusicBrainz form
// "first last leadout off1 ... offN".
std::string CddbTocText(const DiscToc& toc, char sep);
std::string MusicBrainzTocText(const DiscToc& toc, char sep);

}  // namespace kavelo
