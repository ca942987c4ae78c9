#pragma once
// The module's own forms of the calls it hands out (media_calls.h), one file per library.
// Each behaves as the public call of the same name describes it.

#include <optional>
#include <string>
#include <string_view>

#include "disc/media_calls.h"

namespace kavelo::media {

bool ComputeDiscIds(const DiscToc& toc, DiscIds* ids, std::string* why);  // libdiscid
HttpAnswer HttpGet(const std::string& url, const std::string& userAgent,
                   int timeLimitSeconds);         // libcurl
DiscRead ReadDisc(const std::string& device);     // libcdio
std::string ComposedUtf8(std::string_view utf8);  // ICU
std::string LatinForm(std::string_view utf8);
std::string AsciiForm(std::string_view utf8);
std::optional<TaggedAudio> ReadTaggedAudio(const std::string& path);  // TagLib
CueTexts ReadCueTexts(const std::string& text);                       // libcue

}  // namespace kavelo::media
