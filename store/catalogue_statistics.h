#pragma once
// The catalogue at a glance: how many CDs and songs, their playing time, the CDs by Art, by
// Stil and by decade of Erscheinungsjahr, and how many CDs lack songs, a total playing time or
// a year. Read from the tables in record order (records carrying the deletion mark are passed
// over); no work area moves.
//
// A song counts for every counted CD whose number its CdNr names. The playing time is the sum
// of the CDs' "Dauer ges." (minutes:seconds); a CD whose Dauer ges. is empty or of another
// form lacks a duration. A year is four digits; its decade "1980er". A CD without a Stil
// counts under "(ohne)".

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kavelo {

struct CountedGroup {
  std::string label;  // code page 437
  int64_t count = 0;
};

struct CatalogueStatistics {
  int64_t cds = 0;
  int64_t songs = 0;
  int64_t seconds = 0;                 // the sum of the CDs' Dauer ges.
  std::vector<CountedGroup> byArt;     // by letter
  std::vector<CountedGroup> byStil;    // the kLargestStile largest, then "übrige" (if any)
  std::vector<CountedGroup> byDecade;  // in order of the decades
  int64_t withoutSongs = 0;
  int64_t withoutDuration = 0;
  int64_t withoutYear = 0;
};

inline constexpr std::size_t kLargestStile = 10;

// The statistics of the CDs whose Art is art (upper case; empty: every CD). tick, when given,
// is called once for every kStatisticsTickRecords records read.
CatalogueStatistics ComputeStatistics(std::string_view art,
                                      const std::function<void()>& tick = nullptr);
inline constexpr int32_t kStatisticsTickRecords = 4096;

// The seconds of a Dauer ges. text ("mm:ss", any number of minutes, blanks around), or -1.
int64_t TotalDurationSeconds(std::string_view text);

// A playing time as hours, minutes and seconds: "123:04:05".
std::string HoursMinutesSeconds(int64_t seconds);

// The statistics as lines of text (code page 437) at most width characters wide (at least
// 50): the figures, then each group as a bar of block characters with its count.
std::vector<std::string> StatisticsLines(const CatalogueStatistics& s, std::size_t width);

}  // namespace kavelo
