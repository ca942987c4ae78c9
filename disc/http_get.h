#pragma once
// One HTTP(S) GET with libcurl (in the module of media_calls.h), for the online lookups: HTTP
// and HTTPS only (no redirects to other schemes), certificates checked as libcurl does by
// default, a limit on the whole request's time and on the answer's size.

#include <string>

namespace kavelo {

inline constexpr int kOnlineTimeLimitSeconds = 10;
inline constexpr std::size_t kMaxAnswerBytes = 4 << 20;

struct HttpAnswer {
  bool ok = false;      // an answer came (of any status)
  long status = 0;      // its HTTP status
  std::string body;     // its body
  std::string failure;  // without an answer: why, in German (UTF-8), also a missing module
};

// GETs url with the User-Agent header userAgent, waiting at most timeLimitSeconds in all.
HttpAnswer HttpGet(const std::string& url, const std::string& userAgent, int timeLimitSeconds);

// text with every byte but letters, digits and "-._~" written %XX, for a query string.
std::string UrlEscaped(const std::string& text);

}  // namespace kavelo
