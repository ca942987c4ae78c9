// A disc's identifiers computed with libdiscid.

#include <discid/discid.h>

#include <memory>

#include "disc/module/media_module.h"

namespace kavelo::media {

namespace {

struct DiscIdDeleter {
  void operator()(DiscId* d) const { discid_free(d); }
};

constexpr int kMaxTracks = 99;

}  // namespace

bool ComputeDiscIds(const DiscToc& toc, DiscIds* ids, std::string* why) {
  const int count = static_cast<int>(toc.offsets.size());
  // The number of the last track, not a count: firstTrack 2 with 3 offsets gives 4.
  const int last = toc.firstTrack + count - 1;
  if (count == 0 || toc.firstTrack < 1 || last > kMaxTracks) {
    *why = "kein Inhaltsverzeichnis einer CD (Titelzahl)";
    return false;
  }
  // libdiscid takes 100 offsets: the lead-out first, then tracks 1 to 99 by their number.
  int offsets[kMaxTracks + 1] = {};
  offsets[0] = toc.leadOut;
  // Indexed by track number: with firstTrack 2, three offsets fill entries 2 to 4 and entry 1
  // stays 0. The test of last above keeps the index inside the array.
  for (int i = 0; i < count; ++i) offsets[toc.firstTrack + i] = toc.offsets[i];
  std::unique_ptr<DiscId, DiscIdDeleter> disc(discid_new());
  if (!disc) {
    *why = "kein Speicher";
    return false;
  }
  if (!discid_put(disc.get(), toc.firstTrack, last, offsets)) {
    *why =
        std::string("kein Inhaltsverzeichnis einer CD (") + discid_get_error_msg(disc.get()) + ")";
    return false;
  }
  // ids is written only after discid_put has accepted the table, so a failure leaves it untouched.
  ids->freedb = discid_get_freedb_id(disc.get());
  ids->musicBrainz = discid_get_id(disc.get());
  return true;
}

}  // namespace kavelo::media
