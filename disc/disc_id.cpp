/*
 * Hands the computing of the IDs to the media module and writes the table of contents as text for
 * the two services.
 */
#include "disc/disc_id.h"

#include "disc/media_calls.h"
namespace kavelo {

bool ComputeDiscIds(const DiscToc& toc, DiscIds* ids, std::string* why) {
  const MediaCalls* calls = MediaLibraries(why);
  return calls != nullptr && calls->computeDiscIds(toc, ids, why);
}

std::string CddbTocText(const DiscToc& toc, char sep) {
  std::string text = std::to_string(toc.offsets.size());
  for (int offset : toc.offsets) text += sep + std::to_string(offset);
  // Whole seconds, rounded down, lead-in included: offsets 150 and 15000 with lead-out 30000 and a
  // blank as sep give "2 150 15000 400".
  return text + sep + std::to_string(toc.leadOut / 75);
}

std::string MusicBrainzTocText(const DiscToc& toc, char sep) {
  // A track number, not a count: 3 offsets from track 2 on end at track 4.
  const int last = toc.firstTrack + static_cast<int>(toc.offsets.size()) - 1;
  std::string text = std::to_string(toc.firstTrack) + sep + std::to_string(last) + sep +
                     std::to_string(toc.leadOut);
  for (int offset : toc.offsets) text += sep + std::to_string(offset);
  return text;
}

}  // namespace kavelo
