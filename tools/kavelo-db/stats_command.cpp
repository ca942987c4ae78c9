/*
 * Computes the figures of the catalogue and prints them as text lines or as one JSON object. They
 * are held in one value, so the tables are closed before anything is printed. The JSON is put
 * together by hand: texts go through JsonText, lists of groups through JsonGroups, and plain
 * numbers are written bare.
 */
#include <cstdio>
#include <string>

#include "engine/work_area.h"
#include "store/catalog_tables.h"
#include "store/catalogue_statistics.h"
#include "tools/kavelo-db/import_commands.h"
#include "tools/kavelo-db/tool_commands.h"

namespace kavelo {

namespace {

// Text width of the bars on standard output.
constexpr std::size_t kStatsWidth = 78;

// A JSON string of a code page 437 text (Say makes the UTF-8 of it).
std::string JsonText(const std::string& cp437) {
  std::string out = "\"";
  for (char c : cp437) {
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (static_cast<unsigned char>(c) < 0x20) {
      // JSON allows no raw control characters in a string. A tab (9) becomes a backslash, u and
      // 0009: six characters and the closing zero, which fit the 8 bytes.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out += escaped;
    } else {
      out.push_back(c);
    }
  }
  return out + "\"";
}

std::string JsonGroups(const std::vector<CountedGroup>& groups) {
  std::string out = "[";
  // The comma goes before each group but the first, so an empty list gives [] and no comma trails.
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (i > 0) out += ", ";
    out += "{\"label\": " + JsonText(groups[i].label) +
           ", \"count\": " + std::to_string(groups[i].count) + "}";
  }
  return out + "]";
}

}  // namespace

int StatsCommand(bool json) {
  if (!OpenCatalogueForReading()) return kToolFailed;
  const CatalogueStatistics s = ComputeStatistics("");
  Select(kCdArea);
  CloseAllAreas();
  if (!json) {
    for (const std::string& line : StatisticsLines(s, kStatsWidth)) Say(line);
    return kToolOk;
  }
  Say("{");
  Say("  \"cds\": " + std::to_string(s.cds) + ",");
  Say("  \"songs\": " + std::to_string(s.songs) + ",");
  Say("  \"seconds\": " + std::to_string(s.seconds) + ",");
  Say("  \"playing_time\": " + JsonText(HoursMinutesSeconds(s.seconds)) + ",");
  Say("  \"by_art\": " + JsonGroups(s.byArt) + ",");
  Say("  \"by_stil\": " + JsonGroups(s.byStil) + ",");
  Say("  \"by_decade\": " + JsonGroups(s.byDecade) + ",");
  Say("  \"without_songs\": " + std::to_string(s.withoutSongs) + ",");
  Say("  \"without_duration\": " + std::to_string(s.withoutDuration) + ",");
  // The last member carries no comma; one added after it needs a comma here.
  Say("  \"without_year\": " + std::to_string(s.withoutYear));
  Say("}");
  return kToolOk;
}

}  // namespace kavelo
