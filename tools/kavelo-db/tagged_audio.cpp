/*
 * Reads the tags and playing time of an audio file through TagLib. The common fields come from the
 * file's tag, while the album artist and the disc numbers come from its property map, where
 * LeadingNumber turns the texts into numbers. The length in frames is derived from the same read.
 */
#include "tools/kavelo-db/tagged_audio.h"

#include <taglib/fileref.h>
#include <taglib/tag.h>
#include <taglib/tpropertymap.h>

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "disc/duration_text.h"

namespace kavelo {

namespace {

std::string Utf8(const TagLib::String& s) {
  return s.to8Bit(true);
}

// The first value of a property ("DISCNUMBER", ...), or empty.
std::string Property(const TagLib::PropertyMap& map, const char* key) {
  auto it = map.find(key);
  if (it == map.end() || it->second.isEmpty()) return std::string();
  return Utf8(it->second.front());
}

// The leading number of text ("2" of "2/3"), 0 when there is none.
int LeadingNumber(const std::string& text, std::size_t from = 0) {
  // n stays 0 when the text does not start with a number or the number is too large for an int.
  // The start is capped at the end of the text, so a position past it reads nothing.
  int n = 0;
  std::from_chars(text.data() + std::min(from, text.size()), text.data() + text.size(), n);
  return n > 0 ? n : 0;
}

}  // namespace

bool IsTaggedAudioName(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".flac" || ext == ".ogg" || ext == ".oga" || ext == ".opus" || ext == ".mp3" ||
         ext == ".m4a";
}

std::optional<TaggedAudio> ReadTaggedAudio(const std::string& path) {
  TagLib::FileRef file(path.c_str(), true, TagLib::AudioProperties::Average);
  // Without audio properties there is no playing time, so such a file gives no result; a missing
  // tag only leaves the tag fields at their defaults.
  if (file.isNull() || file.audioProperties() == nullptr) return std::nullopt;
  TaggedAudio audio;
  audio.milliseconds = file.audioProperties()->lengthInMilliseconds();
  if (const TagLib::Tag* tag = file.tag()) {
    audio.album = Utf8(tag->album());
    audio.artist = Utf8(tag->artist());
    audio.title = Utf8(tag->title());
    audio.genre = Utf8(tag->genre());
    audio.year = static_cast<int>(tag->year());
    audio.track = static_cast<int>(tag->track());
  }
  const TagLib::PropertyMap properties = file.file()->properties();
  audio.albumArtist = Property(properties, "ALBUMARTIST");
  const std::string disc = Property(properties, "DISCNUMBER");
  audio.disc = LeadingNumber(disc);
  // In "2/3" the slash is at 1, so the count is read from 2 on and gives 3. "2/" gives 0, and
  // DISCTOTAL is asked instead.
  const std::size_t slash = disc.find('/');
  if (slash != std::string::npos) audio.discCount = LeadingNumber(disc, slash + 1);
  if (audio.discCount == 0) audio.discCount = LeadingNumber(Property(properties, "DISCTOTAL"));
  return audio;
}

std::optional<int64_t> TaggedAudioFrames(const std::string& path) {
  std::optional<TaggedAudio> audio = ReadTaggedAudio(path);
  if (!audio) return std::nullopt;
  // Adding 500 before the division rounds to the nearest frame: at 75 frames a second, 2345 ms
  // give 175875, with 500 added 176375, and so 176 instead of 175.
  return (audio->milliseconds * kFramesPerSecond + 500) / 1000;
}

}  // namespace kavelo
