/*
 * Asks MusicBrainz for a disc, first by disc ID and, when that is unknown, by its table of
 * contents, and turns the JSON answer into matches. LookUpMusicBrainz sends its requests through
 * SpacedGet, whose one gate spaces them out, and hands the body of a 200 answer to
 * ReadMusicBrainzReleases. That picks the medium of each release and copies titles and artists.
 * The small JSON helpers answer a missing or wrongly typed field with an empty text or nullptr, so
 * odd data leaves gaps instead of throwing.
 */
#include "disc/musicbrainz_lookup.h"

#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "disc/client_name.h"
#include "disc/http_get.h"

namespace kavelo {

namespace {

using Json = nlohmann::json;

constexpr auto kRequestSpacing = std::chrono::seconds(1);

// Keeps the requests of this process a second apart: from the end of one (its answer in,
// or its failure) to the start of the next, so that the service sees them no closer.
class RateGate {
 public:
  // The first request passes at once, since any_ is still false. Later ones sleep until last_ plus
  // the spacing, which returns immediately when that moment has passed. The steady clock keeps the
  // wait right when the system time is changed.
  void Wait() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (any_) std::this_thread::sleep_until(last_ + kRequestSpacing);
  }
  void Done() {
    std::lock_guard<std::mutex> lock(mutex_);
    last_ = std::chrono::steady_clock::now();
    any_ = true;
  }

 private:
  std::mutex mutex_;
  std::chrono::steady_clock::time_point last_{};
  bool any_ = false;
};

HttpAnswer SpacedGet(const std::string& url, const std::string& userAgent, int timeLimitSeconds) {
  // The gate is static so that calls from different lookups share the time of the last request; a
  // gate per call would never wait.
  static RateGate gate;
  gate.Wait();
  HttpAnswer answer = HttpGet(url, userAgent, timeLimitSeconds);
  gate.Done();
  return answer;
}

// The value of key when it is a string. Other types, null included, give an empty text, because
// get<std::string> would throw on them.
std::string Text(const Json& object, const char* key) {
  if (!object.is_object()) return std::string();
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// An "artist-credit" list as one name: each credit's name and the join phrase after it.
std::string Credit(const Json& object) {
  if (!object.is_object()) return std::string();
  auto it = object.find("artist-credit");
  if (it == object.end() || !it->is_array()) return std::string();
  std::string name;
  // The join phrase carries its own blanks: "A" with " & " followed by "B" with none gives "A &
  // B".
  for (const Json& credit : *it) name += Text(credit, "name") + Text(credit, "joinphrase");
  return name;
}

// The pointer refers into object and is valid only as long as that JSON value lives unchanged.
const Json* List(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it != object.end() && it->is_array() ? &*it : nullptr;
}

bool HoldsDisc(const Json& medium, const std::string& discId) {
  const Json* discs = List(medium, "discs");
  if (discs == nullptr) return false;
  for (const Json& disc : *discs)
    if (Text(disc, "id") == discId) return true;
  return false;
}

// The medium of release that holds the disc, as the header says; nullptr when none does.
const Json* MediumOf(const Json& release, const std::string& discId, int trackCount,
                     std::size_t* position) {
  const Json* media = List(release, "media");
  if (media == nullptr) return nullptr;
  // The disc ID is looked for on all media before track counts are compared. In a single pass, a
  // first medium that happens to have as many tracks would win over a second one that lists the
  // ID.
  for (std::size_t i = 0; i < media->size(); ++i) {
    if (HoldsDisc((*media)[i], discId)) {
      *position = i;
      return &(*media)[i];
    }
  }
  for (std::size_t i = 0; i < media->size(); ++i) {
    const Json* tracks = List((*media)[i], "tracks");
    if (tracks != nullptr && static_cast<int>(tracks->size()) == trackCount) {
      *position = i;
      return &(*media)[i];
    }
  }
  return nullptr;
}

// With a contact the result has the form "name/version ( contact )"; without one the brackets are
// left out.
std::string UserAgent(const std::string& contact) {
  std::string agent = std::string(kClientName) + "/" + kClientVersion;
  return contact.empty() ? agent : agent + " ( " + contact + " )";
}

}  // namespace

bool ReadMusicBrainzReleases(const std::string& json, const std::string& discId, int trackCount,
                             std::vector<DiscMatch>* matches) {
  // The last argument turns exceptions off: damaged text gives a discarded value, which is no
  // object, so List returns nullptr for it.
  const Json answer = Json::parse(json, nullptr, false);
  const Json* releases = List(answer, "releases");
  if (answer.is_discarded() || releases == nullptr) return false;
  for (const Json& release : *releases) {
    std::size_t position = 0;
    const Json* medium = MediumOf(release, discId, trackCount, &position);
    // A release without a fitting medium is passed over and does not make the answer unreadable;
    // the function can return true without adding a match.
    if (medium == nullptr) continue;
    DiscMatch match;
    match.source = "MusicBrainz";
    match.cd.titel = Text(release, "title");
    const Json* media = List(release, "media");
    // position counts from 0, so the second medium gets " (CD 2)". media cannot be nullptr here,
    // because MediumOf found the medium in this same list.
    if (media->size() > 1) match.cd.titel += " (CD " + std::to_string(position + 1) + ")";
    match.cd.interpret = Credit(release);
    // A date such as "1994-05-01" gives "1994"; an empty date stays empty, as substr(0, 4) accepts
    // it.
    match.cd.jahr = Text(release, "date").substr(0, 4);
    // A medium found by its disc ID may come without a track list; the match is then kept with no
    // songs.
    if (const Json* tracks = List(*medium, "tracks")) {
      for (const Json& track : *tracks) {
        ImportSong song;
        song.titel = Text(track, "title");
        song.interpret = Credit(track);
        // The performer is taken from the track's credit, then from its recording's, then from the
        // release's. contains and at are used only on an object.
        if (song.interpret.empty() && track.is_object() && track.contains("recording")) {
          song.interpret = Credit(track.at("recording"));
        }
        if (song.interpret.empty()) song.interpret = match.cd.interpret;
        match.cd.songs.push_back(std::move(song));
      }
    }
    matches->push_back(std::move(match));
  }
  return true;
}

DiscMatches LookUpMusicBrainz(const std::string& url, const std::string& contact,
                              const DiscIds& ids, const DiscToc& toc, int timeLimitSeconds) {
  DiscMatches found;
  const std::string inc = "inc=recordings+artist-credits&fmt=json";
  const int trackCount = static_cast<int>(toc.offsets.size());
  HttpAnswer answer = SpacedGet(url + "/discid/" + UrlEscaped(ids.musicBrainz) + "?" + inc,
                                UserAgent(contact), timeLimitSeconds);
  // Only an unknown ID leads to the second request. A failed connection or another status keeps
  // the first answer and is reported below.
  if (answer.ok && answer.status == 404) {
    answer = SpacedGet(url + "/discid/-?toc=" + MusicBrainzTocText(toc, '+') + "&" + inc,
                       UserAgent(contact), timeLimitSeconds);
  }
  // These cases judge the last answer received. A 404 from the table lookup too is no problem: the
  // result then has neither matches nor problems, which means the disc is unknown.
  if (!answer.ok) {
    found.problems.push_back("MusicBrainz: " + answer.failure);
  } else if (answer.status != 200 && answer.status != 404) {
    found.problems.push_back("MusicBrainz: Antwort " + std::to_string(answer.status) +
                             " des Dienstes");
  } else if (answer.status == 200 &&
             !ReadMusicBrainzReleases(answer.body, ids.musicBrainz, trackCount, &found.matches)) {
    found.problems.push_back("MusicBrainz: Antwort nicht lesbar");
  }
  return found;
}

}  // namespace kavelo
