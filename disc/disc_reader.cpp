#include "disc/disc_reader.h"

#include "disc/media_calls.h"

namespace kavelo {

DiscRead ReadDisc(const std::string& device) {
  std::string why;
  const MediaCalls* calls = MediaLibraries(&why);
  if (calls != nullptr) return calls->readDisc(device);
  DiscRead disc;
  disc.read = Failed(0, why);
  return disc;
}

}  // namespace kavelo
