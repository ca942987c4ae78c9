// A module in the place of kavelo-media.so as another version would build it: its table has
// another layout number and version, and no calls.

#include "disc/media_calls.h"

namespace {

constexpr kavelo::MediaCalls kForeign = {kavelo::kMediaCallsLayout + 1,
                                         sizeof(kavelo::MediaCalls),
                                         "0.0.0",
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr};

}  // namespace

extern "C" __attribute__((visibility("default"))) const kavelo::MediaCalls* kavelo_media_calls() {
  return &kForeign;
}
