/*
 * Formats seconds as minutes and seconds without hours, so 3725 becomes "62:05", and converts
 * frames to seconds.
 */
#include "disc/duration_text.h"

#include <cstdio>

namespace kavelo {

std::string SongDuration(int64_t seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                static_cast<long long>(seconds % 60));
  return text;
}

std::string TotalDuration(int64_t seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                static_cast<long long>(seconds % 60));
  return text;
}

int64_t FramesToSeconds(int64_t frames) {
  // Adding 37, half of 75 in whole numbers, rounds to the nearest: 37 frames give 0 seconds, 38
  // give 1.
  return (frames + kFramesPerSecond / 2) / kFramesPerSecond;
}

}  // namespace kavelo
