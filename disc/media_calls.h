#pragma once
// The calls into the libraries of the disc features (libdiscid, libcdio, libcurl, ICU, TagLib,
// libcue), which live in the private module kavelo-media.so and not in the programs. Linked
// into the programs, those six and the 35 libraries they pull in would be loaded, relocated
// and initialised at every start of the program and of each kavelo-db command, also of those
// that never read a disc: several milliseconds and megabytes each time. The module is loaded
// at the first call that needs it and stays loaded.
//
// The module is found beside the running program (the build folder: the programs and the
// tests) or in the installed module folder seen from it (../lib/x86_64-linux-gnu/kavelo: the
// installed layout, /usr/bin and /usr/lib/x86_64-linux-gnu/kavelo).
// The types in the table are C++ types of this code, so module and program must come from the
// same sources: the module hands out its table with the version and the table's layout number
// it was built with, and a module of another version or layout is refused.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "disc/disc_id.h"
#include "disc/disc_reader.h"
#include "disc/http_get.h"
#include "disc/tagged_audio.h"

namespace kavelo {

inline constexpr const char* kMediaModuleName = "kavelo-media.so";
// The installed module's folder, seen from the program's folder (set by the build).
inline constexpr const char* kInstalledMediaFolder = KAVELO_MEDIA_FOLDER;
// The module's one exported symbol: extern "C" const MediaCalls* kavelo_media_calls().
inline constexpr const char* kMediaEntryName = "kavelo_media_calls";
// Raised whenever a call of the table or one of its types changes.
inline constexpr int kMediaCallsLayout = 1;

// What libcue read of a cue sheet: the disc's texts and each track's, in the sheet's order.
struct CueTrackTexts {
  std::string title;
  std::string performer;
  std::optional<std::string> file;  // the audio file of the track's FILE line, where known
};
struct CueTexts {
  bool ok = false;  // libcue could read the sheet
  std::string title;
  std::string performer;
  std::string date;  // REM DATE
  std::vector<CueTrackTexts> tracks;
};

struct MediaCalls {
  int layout;           // kMediaCallsLayout of the module's build
  std::size_t size;     // sizeof(MediaCalls) there
  const char* version;  // KAVELO_VERSION there
  // The calls, as their public forms in disc_id.h, http_get.h, disc_reader.h,
  // latin_transliteration.h and tagged_audio.h describe them.
  bool (*computeDiscIds)(const DiscToc& toc, DiscIds* ids, std::string* why);
  HttpAnswer (*httpGet)(const std::string& url, const std::string& userAgent, int timeLimitSeconds);
  DiscRead (*readDisc)(const std::string& device);
  std::string (*composedUtf8)(std::string_view utf8);
  std::string (*latinForm)(std::string_view utf8);
  std::string (*asciiForm)(std::string_view utf8);
  std::optional<TaggedAudio> (*readTaggedAudio)(const std::string& path);
  // libcue's reading of a cue sheet's text (UTF-8 lines ending in LF); libcue's own
  // warnings do not reach standard error.
  CueTexts (*readCueTexts)(const std::string& text);
};

// The module's table, loaded at the first call; null, with the German message that says what
// is missing and what to do in *why, when the module cannot be loaded (missing, one of its
// libraries missing, another build). Thread-safe; the answer of the first call holds for the
// whole run.
const MediaCalls* MediaLibraries(std::string* why);

// Loads the first of candidates (module paths) that exists, as above, for MediaLibraries and
// the tests of a missing or foreign module; loads it anew on every call.
const MediaCalls* LoadMediaModule(const std::vector<std::string>& candidates, std::string* why);

// The module's paths for the program at programPath, in the order they are tried.
std::vector<std::string> MediaModuleCandidates(const std::string& programPath);

}  // namespace kavelo
