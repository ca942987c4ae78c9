/*
 * Converts whole strings between code page 437 and UTF-8 at run time, character by character, with
 * the header's table deciding each match.
 */
#include "platform/cp437.h"

namespace kavelo {

namespace {

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    // Three bytes are enough, since no table entry exceeds 0xFFFF; 0x2502 becomes E2 94 82.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string Cp437ToUtf8(std::string_view text, bool keepControls) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    auto b = static_cast<uint8_t>(c);
    if (keepControls && (b < 0x20 || b == 0x7F)) {
      out += c;
    } else {
      AppendUtf8(out, Cp437ToUnicode(b));
    }
  }
  return out;
}

std::string Utf8ToCp437(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    auto lead = static_cast<unsigned char>(text[i]);
    char32_t cp;
    std::size_t len = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
    // A sequence cut short by the end of the text is dropped without a '?'.
    if (i + len > text.size()) break;
    if (len == 1) {
      cp = lead;
    } else {
      // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three. C3 BC gives (3
      // << 6) | 0x3C = 0xFC, which is ü.
      cp = lead & (0x7F >> len);
      for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
    }
    i += len;
    int b = UnicodeToCp437(cp);
    out += b < 0 ? '?' : static_cast<char>(b);
  }
  return out;
}

}  // namespace kavelo
