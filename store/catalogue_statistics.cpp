/*
 * Computes the catalogue figures in two table passes and formats them as text. The CD pass comes
 * first, because it counts the CDs per number and the song pass looks each song's number up in
 * those counts. The song pass in turn fills a second count, from which the CDs without songs are
 * found at the end. The formatting works from the finished figures alone and reads no table.
 */
#include "store/catalogue_statistics.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <unordered_map>

#include "engine/text_routines.h"
#include "platform/cp437.h"
#include "store/catalog_tables.h"
#include "store/records.h"
#include "store/table_scan.h"

namespace kavelo {

namespace {

constexpr int32_t kMaxPlainNr = 99999;  // Nr. has 5 characters
constexpr char kBlock = '\xDB';         // full block of code page 437
constexpr std::size_t kLabelWidth = 21;
constexpr std::size_t kCountWidth = 7;

// The value of a CD number of up to 5 characters (blanks, then digits), or -1.
int32_t PlainNumber(const uint8_t* text, std::size_t width) {
  std::size_t i = 0;
  while (i < width && text[i] == ' ') ++i;
  if (i == width) return -1;
  int32_t value = 0;
  for (; i < width; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// The CDs counted per number, the plain numbers in a table, others by their text.
class NumberCounts {
 public:
  // The number itself is the index, so 0 to 99999 need kMaxPlainNr + 1 slots.
  NumberCounts() : plain_(kMaxPlainNr + 1, 0) {}
  void Add(const std::string& nr) {
    const int32_t n = PlainNumber(reinterpret_cast<const uint8_t*>(nr.data()), nr.size());
    if (n >= 0) {
      ++plain_[static_cast<std::size_t>(n)];
    } else {
      ++other_[nr];
    }
  }
  // The CDs counted with the number of width raw bytes at text.
  int32_t Of(const uint8_t* text, std::size_t width) const {
    const int32_t n = PlainNumber(text, width);
    if (n >= 0) return plain_[static_cast<std::size_t>(n)];
    // Saves building a key string for every oddly numbered song when no such number was counted.
    if (other_.empty()) return 0;
    auto at = other_.find(std::string(reinterpret_cast<const char*>(text), width));
    return at == other_.end() ? 0 : at->second;
  }

 private:
  std::vector<int32_t> plain_;
  std::unordered_map<std::string, int32_t> other_;
};

// Cuts a longer text as well as filling a shorter one, so that the bars of a group start in the
// same column.
std::string Padded(std::string text, std::size_t width) {
  if (text.size() > width) text.resize(width);
  text.append(width - text.size(), ' ');
  return text;
}

void AppendGroups(const std::string& heading, const std::vector<CountedGroup>& groups,
                  std::size_t width, std::vector<std::string>* lines) {
  lines->push_back("");
  lines->push_back(heading);
  if (groups.empty()) {
    lines->push_back("  -");
    return;
  }
  int64_t largest = 0;
  for (const CountedGroup& g : groups) largest = std::max(largest, g.count);
  // What is left after the indent, the label, the blank before the count and 7 digits: 49 blocks
  // at width 80. The subtraction is unsigned and would wrap below 31, hence the minimum width
  // callers must keep.
  const std::size_t barRoom = width - 2 - kLabelWidth - kCountWidth - 1;
  for (const CountedGroup& g : groups) {
    // Rounds up, so that a count above zero shows at least one block. With 49 blocks of room and a
    // largest count of 200, a count of 1 gives (49 + 199) / 200 = 1 and a count of 100 gives 25.
    std::size_t bar = largest == 0
                          ? 0
                          : static_cast<std::size_t>(
                                (g.count * static_cast<int64_t>(barRoom) + largest - 1) / largest);
    std::string count = std::to_string(g.count);
    lines->push_back("  " + Padded(g.label, kLabelWidth) + std::string(bar, kBlock) + " " + count);
  }
}

}  // namespace

int64_t TotalDurationSeconds(std::string_view text) {
  const std::string t = LTrim(RTrim(text));
  const std::size_t colon = t.find(':');
  // Wants at least one character before the colon and exactly two after it, so ":30" and "4:5"
  // give -1. "74:30" passes and becomes 74 * 60 + 30 = 4470.
  if (colon == std::string::npos || colon == 0 || t.size() - colon != 3) return -1;
  int64_t minutes = 0;
  for (std::size_t i = 0; i < colon; ++i) {
    if (t[i] < '0' || t[i] > '9') return -1;
    minutes = minutes * 10 + (t[i] - '0');
  }
  if (t[colon + 1] < '0' || t[colon + 1] > '5' || t[colon + 2] < '0' || t[colon + 2] > '9') {
    return -1;
  }
  return minutes * 60 + (t[colon + 1] - '0') * 10 + (t[colon + 2] - '0');
}

std::string HoursMinutesSeconds(int64_t seconds) {
  char text[40];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

CatalogueStatistics ComputeStatistics(std::string_view art, const std::function<void()>& tick) {
  CatalogueStatistics s;
  int32_t sinceTick = 0;
  // Both passes share this counter, so the tick's rhythm runs on from the CDs into the songs.
  auto step = [&] {
    if (tick && ++sinceTick == kStatisticsTickRecords) {
      sinceTick = 0;
      tick();
    }
  };
  NumberCounts counted;
  std::vector<std::string> numbers;  // of the counted CDs
  std::map<std::string, int64_t> arts, stile;
  std::map<int, int64_t> decades;
  ScanTable<CdRecord>(kCdArea, [&](const CdRecord& cd, int32_t) {
    // Stands before the filter, so that passed-over CDs keep the tick going too.
    step();
    const std::string kind = Upper(cd.Art.View());
    if (!art.empty() && kind != art) return;
    ++s.cds;
    counted.Add(cd.Nr.Str());
    // Keeps one entry per CD, repeated numbers included, so that each CD sharing a number is
    // judged for missing songs.
    numbers.push_back(cd.Nr.Str());
    ++arts[RTrim(kind).empty() ? std::string("(ohne)") : kind];
    const std::string stil = LTrim(RTrim(cd.Stil.View()));
    ++stile[stil.empty() ? std::string("(ohne)") : stil];
    const int64_t seconds = TotalDurationSeconds(cd.Dauer.View());
    if (seconds < 0) {
      ++s.withoutDuration;
    } else {
      s.seconds += seconds;
    }
    const std::string year = LTrim(RTrim(cd.Jahr.View()));
    const bool isYear = year.size() == 4 && std::all_of(year.begin(), year.end(), [](char c) {
                          return c >= '0' && c <= '9';
                        });
    if (isYear) {
      // Integer division drops the last digit: 1987 / 10 * 10 = 1980. The test for four digits
      // keeps std::stoi from throwing.
      ++decades[std::stoi(year) / 10 * 10];
    } else {
      ++s.withoutYear;
    }
  });
  const RawField cdNr = RawFieldOf(kSongArea, "CDNR");
  NumberCounts songsOf;  // the songs per number, for the CDs without songs
  ScanRawTable(kSongArea, [&](const uint8_t* record, int32_t) {
    step();
    const uint8_t* nr = record + cdNr.offset;
    const int32_t cds = counted.Of(nr, cdNr.width);
    if (cds == 0) return;
    // Two counted CDs with the same number make each of its songs count twice here, but songsOf
    // notes the song once, since it only has to tell none from some.
    s.songs += cds;
    songsOf.Add(std::string(reinterpret_cast<const char*>(nr), cdNr.width));
  });
  for (const std::string& nr : numbers) {
    if (songsOf.Of(reinterpret_cast<const uint8_t*>(nr.data()), nr.size()) == 0) ++s.withoutSongs;
  }
  for (const auto& [label, count] : arts) s.byArt.push_back({label, count});
  std::vector<CountedGroup> byStil;
  for (const auto& [label, count] : stile) byStil.push_back({label, count});
  // The map delivers the labels in sorted order, and the stable sort keeps that order among equal
  // counts.
  std::stable_sort(byStil.begin(), byStil.end(),
                   [](const CountedGroup& a, const CountedGroup& b) { return a.count > b.count; });
  // With 13 different labels, the ten largest stay and the last three are summed into an eleventh
  // entry.
  if (byStil.size() > kLargestStile) {
    CountedGroup rest{"übrige"_cp, 0};
    for (std::size_t i = kLargestStile; i < byStil.size(); ++i) rest.count += byStil[i].count;
    byStil.resize(kLargestStile);
    byStil.push_back(rest);
  }
  s.byStil = std::move(byStil);
  for (const auto& [decade, count] : decades) {
    s.byDecade.push_back({std::to_string(decade) + "er", count});
  }
  return s;
}

std::vector<std::string> StatisticsLines(const CatalogueStatistics& s, std::size_t width) {
  std::vector<std::string> lines;
  lines.push_back("CDs: " + std::to_string(s.cds) + "   Songs: " + std::to_string(s.songs) +
                  "   Spielzeit: " + HoursMinutesSeconds(s.seconds));
  lines.push_back("Ohne Songs: " + std::to_string(s.withoutSongs) +
                  "   Ohne Dauer: " + std::to_string(s.withoutDuration) +
                  "   Ohne Jahr: " + std::to_string(s.withoutYear));
  AppendGroups("Nach Art", s.byArt, width, &lines);
  AppendGroups("Nach Stil", s.byStil, width, &lines);
  AppendGroups("Nach Jahrzehnt", s.byDecade, width, &lines);
  return lines;
}

}  // namespace kavelo
