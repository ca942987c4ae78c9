/*
 * Forwards GET requests to the media module and escapes text for their query strings.
 */
#include "disc/http_get.h"

#include "disc/media_calls.h"
namespace kavelo {

HttpAnswer HttpGet(const std::string& url, const std::string& userAgent, int timeLimitSeconds) {
  HttpAnswer answer;
  // A module that cannot be loaded looks like a failed request: ok stays false and failure takes
  // the loader's message.
  const MediaCalls* calls = MediaLibraries(&answer.failure);
  return calls == nullptr ? answer : calls->httpGet(url, userAgent, timeLimitSeconds);
}

std::string UrlEscaped(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so that bytes from 0x80 up give a valid index into kHex: "ü" in UTF-8 becomes
  // "%C3%BC".
  for (unsigned char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace kavelo
