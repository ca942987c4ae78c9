#pragma once
// How the program names itself to the online services (gnudb's hello, MusicBrainz's
// User-Agent): its name and its version (as --version says it).

namespace kavelo {

inline constexpr const char* kClientName = "Kavelo";
inline constexpr const char* kClientVersion = KAVELO_VERSION;

}  // namespace kavelo
