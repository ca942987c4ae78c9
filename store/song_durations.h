#pragma once
// Playing times of songs: typed as m:ss or mm:ss (seconds below 60), stored right-aligned in
// the 5 characters of SongRecord.Dauer; the sum of a CD's songs as the CD's "Dauer ges.".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavelo {

inline constexpr std::size_t kSongDurationWidth = 5;

// The seconds of a duration typed as m:ss or mm:ss (blanks around it ignored), or nothing
// when it has another form or its seconds are 60 or more. An empty text is no duration.
std::optional<int> ParseSongDuration(std::string_view text);

// The stored form of a valid duration: trimmed and right-aligned in 5 (" 3:45").
std::string StoredSongDuration(std::string_view text);

// The sum of the songs' durations as mm:ss with at least two digits of minutes ("07:24",
// "74:05"), or nothing when a duration is missing or not valid, when there are none, or when
// the sum does not fit in width characters.
std::optional<std::string> SumOfDurations(const std::vector<std::string>& durations,
                                          std::size_t width);

}  // namespace kavelo
