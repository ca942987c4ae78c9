/*
 * Decides by form alone whether a playing time or year is acceptable: a song's time is left to
 * ParseSongDuration, while a CD's time and the year are trimmed and tested digit by digit here.
 */
#include "store/field_rules.h"

#include <string>

#include "engine/text_routines.h"
#include "store/song_durations.h"

namespace kavelo {

namespace {

constexpr std::size_t kCdDurationWidth = 7;
constexpr std::size_t kYearDigits = 4;

bool Digits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

bool SongDurationAccepted(std::string_view text) {
  return RTrim(text).empty() || ParseSongDuration(text).has_value();
}

bool CdDurationAccepted(std::string_view text) {
  const std::string trimmed = LTrim(RTrim(text));
  if (trimmed.empty()) return true;
  const std::size_t colon = trimmed.find(':');
  // The width counts after trimming: "1234:05" has 7 characters and passes, "12345:05" has 8 and
  // fails.
  if (colon == std::string::npos || trimmed.size() > kCdDurationWidth) return false;
  const std::string_view minutes = std::string_view(trimmed).substr(0, colon);
  const std::string_view seconds = std::string_view(trimmed).substr(colon + 1);
  // A second colon, as in "1:02:03", lands in the seconds and fails there; ":30" fails because
  // Digits refuses an empty text.
  return Digits(minutes) && Digits(seconds) && seconds.size() == 2 && seconds[0] < '6';
}

bool YearAccepted(std::string_view text) {
  const std::string trimmed = LTrim(RTrim(text));
  return trimmed.empty() || (trimmed.size() == kYearDigits && Digits(trimmed));
}

}  // namespace kavelo
