#pragma once
// How the program names itself to the online services (gnudb's hello, MusicBrainz's
// User-Agent).

namespace kavelo {

inline constexpr const char* kClientName = "Kavelo";
inline constexpr const char* kClientVersion = "1.0";

}  // namespace kavelo
