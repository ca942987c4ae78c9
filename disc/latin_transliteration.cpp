#include "disc/latin_transliteration.h"

#include "disc/media_calls.h"
namespace kavelo {

namespace {

// Plain ASCII is in every normal form and in Latin letters already: such a text needs neither
// ICU nor the module.
bool Ascii(std::string_view utf8) {
  for (unsigned char c : utf8) {
    if (c >= 0x80) return false;
  }
  return true;
}

}  // namespace

std::string ComposedUtf8(std::string_view utf8) {
  if (Ascii(utf8)) return std::string(utf8);
  std::string why;
  const MediaCalls* calls = MediaLibraries(&why);
  return calls == nullptr ? std::string(utf8) : calls->composedUtf8(utf8);
}

std::string LatinForm(std::string_view utf8) {
  std::string why;
  const MediaCalls* calls = MediaLibraries(&why);
  return calls == nullptr ? std::string(utf8) : calls->latinForm(utf8);
}

std::string AsciiForm(std::string_view utf8) {
  std::string why;
  const MediaCalls* calls = MediaLibraries(&why);
  return calls == nullptr ? std::string() : calls->asciiForm(utf8);
}

}  // namespace kavelo
