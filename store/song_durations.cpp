/*
 * Checks typed playing times, pads them for storage and adds them up in whole seconds.
 * ParseSongDuration decides what is valid and SumOfDurations relies on it, while
 * StoredSongDuration checks nothing and expects a text that has already passed.
 */
#include "store/song_durations.h"

#include <cstdio>

#include "engine/text_routines.h"

namespace kavelo {

namespace {

constexpr int kSecondsPerMinute = 60;
constexpr std::size_t kMaxMinuteDigits = 2;
constexpr std::size_t kSecondDigits = 2;

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Needs text that AllDigits has accepted; the two-digit limits in ParseSongDuration keep the
// result at 99 or less.
int Value(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

}  // namespace

std::optional<int> ParseSongDuration(std::string_view text) {
  std::string trimmed = LTrim(RTrim(text));
  std::size_t colon = trimmed.find(':');
  if (colon == std::string::npos) return std::nullopt;
  std::string_view minutes = std::string_view(trimmed).substr(0, colon);
  std::string_view seconds = std::string_view(trimmed).substr(colon + 1);
  if (!AllDigits(minutes) || minutes.size() > kMaxMinuteDigits) return std::nullopt;
  // The split is at the first colon, so "1:02:03" leaves "02:03" here and fails on its second
  // colon. "3:5" fails because the seconds need both digits.
  if (!AllDigits(seconds) || seconds.size() != kSecondDigits) return std::nullopt;
  int secs = Value(seconds);
  if (secs >= kSecondsPerMinute) return std::nullopt;
  return Value(minutes) * kSecondsPerMinute + secs;
}

std::string StoredSongDuration(std::string_view text) {
  std::string trimmed = LTrim(RTrim(text));
  // A text already at the width or longer is returned trimmed but not cut.
  if (trimmed.size() < kSongDurationWidth) {
    trimmed.insert(0, kSongDurationWidth - trimmed.size(), ' ');
  }
  return trimmed;
}

std::optional<std::string> SumOfDurations(const std::vector<std::string>& durations,
                                          std::size_t width) {
  if (durations.empty()) return std::nullopt;
  long total = 0;
  for (const std::string& d : durations) {
    std::optional<int> seconds = ParseSongDuration(d);
    // One unusable entry gives up the whole sum, as a total without it would be too short.
    if (!seconds) return std::nullopt;
    total += *seconds;
  }
  char text[32];
  // Minutes are not carried into hours: 225 and 219 seconds make 444, written "07:24", and 6000
  // seconds give "100:00", which needs a width of 6.
  std::snprintf(text, sizeof text, "%02ld:%02ld", total / kSecondsPerMinute,
                total % kSecondsPerMinute);
  std::string sum = text;
  if (sum.size() > width) return std::nullopt;
  return sum;
}

}  // namespace kavelo
