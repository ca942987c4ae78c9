#pragma once
// How the program names itself to the online services (gnudb's hello, MusicBrainz's
// User-Agent): its name and the version the about box shows.

namespace kavelo {

inline constexpr const char* kClientName = "Kavelo";
inline constexpr const char* kClientVersion = "1.21";

}  // namespace kavelo
