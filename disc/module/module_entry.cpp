// The module's one exported symbol: the table of its calls (media_calls.h).

#include "disc/media_calls.h"
#include "disc/module/media_module.h"

namespace {

constexpr kavelo::MediaCalls kCalls = {
    kavelo::kMediaCallsLayout,      sizeof(kavelo::MediaCalls),  KAVELO_VERSION,
    kavelo::media::ComputeDiscIds,  kavelo::media::HttpGet,      kavelo::media::ReadDisc,
    kavelo::media::ComposedUtf8,    kavelo::media::LatinForm,    kavelo::media::AsciiForm,
    kavelo::media::ReadTaggedAudio, kavelo::media::ReadCueTexts,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const kavelo::MediaCalls* kavelo_media_calls() {
  return &kCalls;
}
