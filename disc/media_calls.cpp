/*
 * Finds the module, loads it and checks that its table fits this program. Paths derived from the
 * program's own are tried in order, and the first file that exists decides, whether it loads or
 * not. MediaLibraries does this once per run and keeps the table or the message; LoadMediaModule
 * keeps no result itself.
 */
#include "disc/media_calls.h"

#include <cstring>
#include <filesystem>
#include <mutex>

#include "platform/dos_services.h"
#include "platform/loadable_module.h"

namespace kavelo {

namespace {

// What the user reads when the module cannot be loaded: what is missing, what it costs and
// what to do. The system's reason (English) follows in parentheses.
std::string Unavailable(const std::string& what) {
  return "Das Modul " + std::string(kMediaModuleName) + " fehlt oder ist nicht zu laden (" + what +
         "). Ohne es gehen CD einlesen, die Online-Abfragen, die Umschrift fremder Schriften "
         "und das Lesen von Audiodateien und Cue-Sheets nicht: Kavelo neu installieren.";
}

using Entry = const MediaCalls* (*)();

}  // namespace

std::vector<std::string> MediaModuleCandidates(const std::string& programPath) {
  const std::filesystem::path folder = std::filesystem::path(programPath).parent_path();
  // A program path without a folder gives no candidates, which LoadMediaModule reports as an
  // unknown program folder.
  if (folder.empty()) return {};
  return {(folder / kMediaModuleName).string(),
          (folder / kInstalledMediaFolder / kMediaModuleName).lexically_normal().string()};
}

const MediaCalls* LoadMediaModule(const std::vector<std::string>& candidates, std::string* why) {
  for (const std::string& path : candidates) {
    std::error_code ec;
    // Only a missing file leads on to the next candidate. One that exists but fails ends the
    // search, so that the message gives its reason.
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    std::string reason;
    void* symbol = LoadedModuleSymbol(path, kMediaEntryName, &reason);
    if (symbol == nullptr) {
      *why = Unavailable(reason);
      return nullptr;
    }
    const MediaCalls* calls = reinterpret_cast<Entry>(symbol)();
    // The order matters: version is read only once layout and size agree, because in a table of
    // another layout the pointer could lie elsewhere.
    if (calls == nullptr || calls->layout != kMediaCallsLayout ||
        calls->size != sizeof(MediaCalls) || calls->version == nullptr ||
        std::strcmp(calls->version, KAVELO_VERSION) != 0) {
      *why = Unavailable(path + " ist von einer anderen Fassung");
      return nullptr;
    }
    return calls;
  }
  *why = Unavailable(candidates.empty() ? std::string("Programmordner unbekannt")
                                        : "weder neben dem Programm noch in " +
                                              std::string(kInstalledMediaFolder));
  return nullptr;
}

const MediaCalls* MediaLibraries(std::string* why) {
  static std::once_flag once;
  static const MediaCalls* calls = nullptr;
  static std::string failure;
  // calls and failure are written only inside call_once and just read afterwards, so they need no
  // lock. A failed load is not tried again.
  std::call_once(
      once, [] { calls = LoadMediaModule(MediaModuleCandidates(OwnExecutablePath()), &failure); });
  if (calls == nullptr) *why = failure;
  return calls;
}

}  // namespace kavelo
