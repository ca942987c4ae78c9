/*
 * Checks the German wording of counts and number ranges: the singular stands for exactly 1, so 0
 * takes the plural.
 */
#include "tools/kavelo-db/counted_text.h"

#include <gtest/gtest.h>

namespace kavelo {
namespace {

TEST(CountedText, SingularForOneAndTheSingleNumberOfARangeOfOne) {
  EXPECT_EQ(Counted(1, "Befund", "Befunde"), "1 Befund");
  EXPECT_EQ(Counted(3, "Befund", "Befunde"), "3 Befunde");
  EXPECT_EQ(Counted(0, "Befund", "Befunde"), "0 Befunde");
  struct Case {
    long cds, songs;
    const char* text;
  };
  // CDs and songs choose their form independently, hence the mixed pairs.
  const Case cases[] = {{1, 3, "1 CD mit 3 Titeln"},
                        {2, 1, "2 CDs mit 1 Titel"},
                        {0, 0, "0 CDs mit 0 Titeln"},
                        {1, 1, "1 CD mit 1 Titel"}};
  for (const Case& c : cases) EXPECT_EQ(CdsWithSongs(c.cds, c.songs), c.text);
  // A range whose ends are equal names its number once.
  EXPECT_EQ(NumberRange(6, 6), "Nummer 6");
  EXPECT_EQ(NumberRange(1, 2), "Nummern 1 bis 2");
}

}  // namespace
}  // namespace kavelo
