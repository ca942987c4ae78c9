/*
 * Pins how song durations are read as m:ss text, brought to their five-character stored form, and
 * added up to a total that is refused whole when one part is missing or the result is too wide.
 */
#include "store/song_durations.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kavelo {
namespace {

TEST(SongDurationsTest, ParsesMinutesAndSecondsBelowSixty) {
  const struct {
    const char* text;
    std::optional<int> seconds;
  } cases[] = {
      {"3:45", 225},
      {"03:45", 225},
      {" 12:00 ", 720},
      {"0:59", 59},
      {"7:75", std::nullopt},
      {"7:60", std::nullopt},
      {"123:00", std::nullopt},
      {"3:5", std::nullopt},
      {"345", std::nullopt},
      {"", std::nullopt},
      {"a:bc", std::nullopt},
      {":45", std::nullopt},
      {"3:45:00", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseSongDuration(c.text), c.seconds) << c.text;
}

TEST(SongDurationsTest, StoredRightAlignedInFive) {
  EXPECT_EQ(StoredSongDuration("3:45"), " 3:45");
  EXPECT_EQ(StoredSongDuration(" 12:01"), "12:01");
}

TEST(SongDurationsTest, SumNeedsEveryDuration) {
  EXPECT_EQ(SumOfDurations({" 3:45", "4:15", "0:30"}, 7), std::optional<std::string>("08:30"));
  // 3540 s and 1205 s make 4745 s, which is 79 minutes and 5 seconds: a total carries its minutes
  // past 59 and has no hour part.
  EXPECT_EQ(SumOfDurations({"59:00", "20:05"}, 7), std::optional<std::string>("79:05"));
  EXPECT_EQ(SumOfDurations({"3:45", ""}, 7), std::nullopt);
  EXPECT_EQ(SumOfDurations({}, 7), std::nullopt);
  EXPECT_EQ(SumOfDurations({"99:00", "99:00"}, 5), std::nullopt) << "198:00 is wider than 5";
}

}  // namespace
}  // namespace kavelo
