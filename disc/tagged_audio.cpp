/*
 * Recognises tagged audio files by their extension and fetches their tags and playing time through
 * the function table that MediaLibraries returns; TaggedAudioFrames builds on ReadTaggedAudio.
 */
#include "disc/tagged_audio.h"

#include <algorithm>
#include <filesystem>

#include "disc/duration_text.h"
#include "disc/media_calls.h"

namespace kavelo {

bool IsTaggedAudioName(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  // tolower needs a value in the range of unsigned char; a negative char would be undefined.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".flac" || ext == ".ogg" || ext == ".oga" || ext == ".opus" || ext == ".mp3" ||
         ext == ".m4a";
}

std::optional<TaggedAudio> ReadTaggedAudio(const std::string& path) {
  std::string why;
  const MediaCalls* calls = MediaLibraries(&why);
  if (calls == nullptr) return std::nullopt;
  return calls->readTaggedAudio(path);
}

std::optional<int64_t> TaggedAudioFrames(const std::string& path) {
  std::optional<TaggedAudio> audio = ReadTaggedAudio(path);
  if (!audio) return std::nullopt;
  // Adding 500 before the division rounds to the nearest frame: 1010 ms give 75750, then 76250,
  // then 76 frames.
  return (audio->milliseconds * kFramesPerSecond + 500) / 1000;
}

}  // namespace kavelo
