#pragma once
// Playing times as the tables hold them: a song as "m:ss", a CD's total as "mm:ss"; CD
// frames (75 to the second) are rounded to the nearest second.

#include <cstdint>
#include <string>

namespace kavelo {

inline constexpr int64_t kFramesPerSecond = 75;

std::string SongDuration(int64_t seconds);
std::string TotalDuration(int64_t seconds);
int64_t FramesToSeconds(int64_t frames);

}  // namespace kavelo
