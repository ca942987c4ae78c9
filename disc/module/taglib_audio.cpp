// The tags and playing time of an audio file, read with TagLib.

#include <taglib/fileref.h>
#include <taglib/tag.h>
#include <taglib/tpropertymap.h>

#include <algorithm>
#include <charconv>

#include "disc/module/media_module.h"

namespace kavelo::media {

namespace {

// The argument true asks TagLib for UTF-8; the default would give Latin-1 and lose the characters
// outside it.
std::string Utf8(const TagLib::String& s) {
  return s.to8Bit(true);
}

// The first value of a property ("DISCNUMBER", ...), or empty.
std::string Property(const TagLib::PropertyMap& map, const char* key) {
  auto it = map.find(key);
  // A property maps to a list of values, and that list may be empty although the key is there, so
  // front() is reached only after both checks.
  if (it == map.end() || it->second.isEmpty()) return std::string();
  return Utf8(it->second.front());
}

// The leading number of text ("2" of "2/3"), 0 when there is none.
int LeadingNumber(const std::string& text, std::size_t from = 0) {
  // from_chars leaves n at 0 when the text does not start with a number, and it skips no blanks,
  // so " 2" gives 0. A negative number is turned into 0 as well.
  int n = 0;
  std::from_chars(text.data() + std::min(from, text.size()), text.data() + text.size(), n);
  return n > 0 ? n : 0;
}

}  // namespace

std::optional<TaggedAudio> ReadTaggedAudio(const std::string& path) {
  TagLib::FileRef file(path.c_str(), true, TagLib::AudioProperties::Average);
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
  const std::size_t slash = disc.find('/');
  // "2/3" gives disc 2 and discCount 3. With "2" or "2/" discCount stays 0, and DISCTOTAL is asked
  // next.
  if (slash != std::string::npos) audio.discCount = LeadingNumber(disc, slash + 1);
  if (audio.discCount == 0) audio.discCount = LeadingNumber(Property(properties, "DISCTOTAL"));
  return audio;
}

}  // namespace kavelo::media
