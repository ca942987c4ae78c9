#pragma once
// Audio files as rippers leave them (FLAC, Ogg Vorbis, Opus, MP3, M4A), read with TagLib in
// the module of media_calls.h: their tags and their playing time from the audio properties.

#include <cstdint>
#include <optional>
#include <string>

namespace kavelo {

struct TaggedAudio {
  std::string album;
  std::string albumArtist;
  std::string artist;
  std::string title;
  std::string genre;
  int year = 0;       // 0: none
  int track = 0;      // 0: none
  int disc = 0;       // 0: none (DISCNUMBER "2" or "2/3")
  int discCount = 0;  // 0: none (the "3" of "2/3", DISCTOTAL)
  int64_t milliseconds = 0;
};

// True when the name ends in one of the extensions above (any case).
bool IsTaggedAudioName(const std::string& path);

// The tags and playing time of the file; nothing when TagLib cannot read it as audio, or the
// module cannot be loaded (MediaLibraries says why).
std::optional<TaggedAudio> ReadTaggedAudio(const std::string& path);

// The playing time of the file in CD frames (75 a second), rounded; nothing as above.
std::optional<int64_t> TaggedAudioFrames(const std::string& path);

}  // namespace kavelo
