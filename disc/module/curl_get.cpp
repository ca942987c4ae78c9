// One HTTP(S) GET with libcurl.

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "disc/module/media_module.h"

namespace kavelo::media {

namespace {

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

struct Sink {
  std::string body;
  bool tooLong = false;
};

// libcurl calls this for each piece of the body. Returning fewer bytes than were offered makes it
// stop with CURLE_WRITE_ERROR; tooLong lets Failure tell that case from other write errors.
std::size_t Take(char* data, std::size_t size, std::size_t count, void* user) {
  Sink* sink = static_cast<Sink*>(user);
  const std::size_t bytes = size * count;
  // Tested before appending, so body never grows past the limit.
  if (sink->body.size() + bytes > kMaxAnswerBytes) {
    sink->tooLong = true;
    return 0;
  }
  sink->body.append(data, bytes);
  return bytes;
}

std::string Failure(CURLcode code, int timeLimitSeconds, const Sink& sink) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return "keine Antwort in " + std::to_string(timeLimitSeconds) + " Sekunden";
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return "Rechnername nicht aufzulösen (Netzverbindung prüfen)";
    case CURLE_COULDNT_CONNECT:
      return "keine Verbindung zum Dienst (Netzverbindung prüfen)";
    case CURLE_WRITE_ERROR:
      if (sink.tooLong) return "Antwort zu lang";
      break;
    case CURLE_PEER_FAILED_VERIFICATION:
      return "Zertifikat des Dienstes nicht gültig";
    default:
      break;
  }
  return std::string("Übertragung gescheitert (") + curl_easy_strerror(code) + ")";
}

}  // namespace

HttpAnswer HttpGet(const std::string& url, const std::string& userAgent, int timeLimitSeconds) {
  static std::once_flag once;
  // The global set-up has to come before the first handle, and only once even when two threads
  // arrive together.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  HttpAnswer answer;
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) {
    answer.failure = "libcurl nicht bereit";
    return answer;
  }
  Sink sink;
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  // Other schemes libcurl knows, such as file, are refused.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_USERAGENT, userAgent.c_str());
  // curl_easy_setopt is variadic and reads a long here, so an int must be cast.
  curl_easy_setopt(c, CURLOPT_TIMEOUT, static_cast<long>(timeLimitSeconds));
  // Keeps libcurl from using signals for its timeouts, which would disturb a program with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Take);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  const CURLcode code = curl_easy_perform(c);
  if (code != CURLE_OK) {
    answer.failure = Failure(code, timeLimitSeconds, sink);
    return answer;
  }
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &answer.status);
  // ok means that an answer arrived, not that it was a good one: a 404 gets here too, and so does
  // a 301, as redirects are not followed. The caller has to look at status.
  answer.ok = true;
  answer.body = std::move(sink.body);
  return answer;
}

}  // namespace kavelo::media
