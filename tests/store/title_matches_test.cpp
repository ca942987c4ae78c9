// The titles that contain a text, the doubles and the statistics read from the tables.

#include "store/title_matches.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "song_fixture.h"
#include "store/catalogue_statistics.h"
#include "store/double_cds.h"

namespace kavelo {
namespace {

class TitleMatchesTest : public SongTest {};

// Puts each match on one line as number, CD title and song title. The number's leading blanks are
// cut. A match in the CD's own title leaves the part after the last bar empty, as in "2|Große
// Männer|".
std::vector<std::string> Found(std::string_view text, std::string_view art = "") {
  std::vector<std::string> found;
  for (const TitleMatch& m : FindTitlesContaining(text, art)) {
    found.push_back(LTrim(m.nr) + "|" + m.cdTitel + "|" + m.songTitel);
  }
  return found;
}

TEST_F(TitleMatchesTest, FindsTheTextAnywhereFoldedInNumberOrder) {
  AddCd(2, "Große Männer"_cp);
  AddCd(1, "Lieder");
  AddSong(2, 2, "Über die Männer"_cp);
  AddSong(2, 1, "Schrei nach Liebe");
  AddSong(1, 1, "Ein Mann, ein Wort");
  // A title that fills its field with umlauts keeps its end after the folding.
  AddSong(1, 2, "Ärger über Ärger, süße Äpfel Öl"_cp);
  AddSong(7, 1, "Liebe ohne CD");  // no CD has number 7
  // Song 1 of number 7 contains the text too, but is left out because no CD has that number.
  EXPECT_EQ(Found("liebe"), (std::vector<std::string>{"2|Große Männer|Schrei nach Liebe"_cp}));
  // Folding turns ä into ae, so the ASCII spelling finds both texts. The CD's own title comes
  // before its songs.
  EXPECT_EQ(Found("maenner"),
            (std::vector<std::string>{"2|Große Männer|"_cp, "2|Große Männer|Über die Männer"_cp}));
  // Blanks around the search text and its case do not count. "Männer" folds to "maenner", which
  // does not contain "mann", so CD 2 stays out.
  EXPECT_EQ(Found(" MANN "), (std::vector<std::string>{"1|Lieder|Ein Mann, ein Wort"}));
  EXPECT_EQ(Found("äpfel öl"_cp),
            (std::vector<std::string>{"1|Lieder|Ärger über Ärger, süße Äpfel Öl"_cp}));
  // A text of blanks finds nothing, not everything.
  EXPECT_EQ(Found("   "), std::vector<std::string>{});
  EXPECT_EQ(Found("xyz"), std::vector<std::string>{});
}

TEST_F(TitleMatchesTest, StatisticsAndDoublesOfTheTables) {
  AddCd(1, "Debil", "Die Ärzte"_cp);
  AddCd(2, "debil", "Ärzte"_cp);
  AddCd(3, "Andere");
  AddSong(1, 1, "a");
  AddSong(1, 2, "b");
  AddSong(3, 1, "c");
  // Only record 1 gets a duration, year, Art and Stil, so CDs 2 and 3 are the two counted below as
  // lacking a duration and a year.
  Select(kCdArea);
  GO(1);
  Buffers().Cd.Dauer = "61:05";
  Buffers().Cd.Jahr = "1984";
  Buffers().Cd.Art = "C";
  Buffers().Cd.Stil = "Punk";
  REPLACE();
  CatalogueStatistics s = ComputeStatistics("");
  EXPECT_EQ(s.cds, 3);
  EXPECT_EQ(s.songs, 3);
  EXPECT_EQ(s.seconds, 61 * 60 + 5);
  EXPECT_EQ(s.withoutSongs, 1);
  EXPECT_EQ(s.withoutDuration, 2);
  EXPECT_EQ(s.withoutYear, 2);
  // CDs without a year form no decade of their own.
  ASSERT_EQ(s.byDecade.size(), 1u);
  EXPECT_EQ(s.byDecade[0].label, "1980er");
  EXPECT_EQ(ComputeStatistics("C").cds, 1);
  EXPECT_EQ(ComputeStatistics("C").songs, 2);
  // CDs 1 and 2 are one set although their titles differ in case and their performers in the
  // leading "Die".
  std::vector<std::vector<StoredCd>> sets = DoubleCdSets();
  ASSERT_EQ(sets.size(), 1u);
  ASSERT_EQ(sets[0].size(), 2u);
  EXPECT_EQ(LTrim(sets[0][1].nr), "2");
  EXPECT_TRUE(DoubleCdSets("C").empty());  // CD 2 has no Art
  std::optional<StoredCd> stored = StoredDouble("DEBIL", "Die Aerzte");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->recNo, 1);
  EXPECT_FALSE(StoredDouble("Debil 2", "Die Aerzte"));
}

TEST(CatalogueStatistics, DurationsAndTheirText) {
  EXPECT_EQ(TotalDurationSeconds(" 74:05 "), 74 * 60 + 5);
  EXPECT_EQ(TotalDurationSeconds("123:00"), 123 * 60);
  // Refused with -1: no text, no colon, one digit of seconds, 60 seconds, a letter for the
  // minutes, no minutes.
  for (const char* bad : {"", "74", "7:5", "7:60", "a:00", ":30"}) {
    EXPECT_EQ(TotalDurationSeconds(bad), -1) << bad;
  }
  // Hours run on past a day: 90061 seconds are 25 hours, 1 minute and 1 second.
  EXPECT_EQ(HoursMinutesSeconds(3600 * 25 + 61), "25:01:01");
}

}  // namespace
}  // namespace kavelo
