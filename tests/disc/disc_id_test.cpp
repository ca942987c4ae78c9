// The disc identifiers against published vectors (the Guano Apes disc of python-discid's
// tests, the disc of libcddb's disc ID check, the audio session of Recoil's "Liquid" as its
// MusicBrainz and freedb entries give it) and against tables worked out by hand with the two
// algorithms (digit sums of the start seconds for CDDB; SHA-1 and the service's Base64 for
// MusicBrainz), and the tables that are none of a CD.

#include "disc/disc_id.h"

#include <gtest/gtest.h>

#include "disc/toc_image.h"

namespace kavelo {
namespace {

struct Vector {
  const char* name;
  DiscToc toc;
  const char* freedb;
  const char* musicBrainz;  // nullptr: not published
};

TEST(DiscId, MatchesTheVectors) {
  const Vector vectors[] = {
      {"Guano Apes",
       {1, test::kGuanoApesOffsets, test::kGuanoApesLeadOut},
       "b60d770f",
       "TqvKjMu7dMliSfmVEBtrL7sBSno-"},
      // libcddb gives the disc length in seconds (3826); any lead-out in that second does.
      {"libcddb",
       {1,
        {150, 28615, 51027, 75835, 102620, 121460, 148977, 175697, 204322, 231082, 268002},
        3826 * 75},
       "920ef00b",
       nullptr},
      {"Recoil, Liquid",
       {1, {150, 12767, 40487, 63225, 93410, 118115, 151865, 184340, 215260, 247455}, 270335},
       "890e120a",
       "9AQWqQ0eCCwktwPPrIUIYkUw2Uo-"},
      {"drei Titel", {1, {150, 15000, 30000}, 45000}, "08025603", "ohhlX44vA82K1SAvWfO52oJ_ZxQ-"},
      {"ein Titel", {1, {150}, 20000}, "02010801", "vqTXXJKiuhBULri5fBp9_cTNgIo-"},
      {"vier Titel",
       {1, {150, 25000, 50000, 75000}, 100000},
       "1e053304",
       "jq3Jep9QKNKEBgPyz8EJ5WWZUn8-"},
  };
  for (const Vector& v : vectors) {
    DiscIds ids;
    std::string why;
    ASSERT_TRUE(ComputeDiscIds(v.toc, &ids, &why)) << v.name << ": " << why;
    EXPECT_EQ(ids.freedb, v.freedb) << v.name;
    if (v.musicBrainz != nullptr) {
      EXPECT_EQ(ids.musicBrainz, v.musicBrainz) << v.name;
    }
  }
}

TEST(DiscId, RefusesTablesThatAreNoneOfACd) {
  const DiscToc tables[] = {
      {1, {}, 20000},                      // no track
      {1, {150, 9000, 5000}, 20000},       // offsets going back
      {1, {150, 9000}, 8000},              // lead-out before the last track
      {1, std::vector<int>(100, 150), 0},  // more than 99 tracks
  };
  for (const DiscToc& toc : tables) {
    DiscIds ids;
    std::string why;
    EXPECT_FALSE(ComputeDiscIds(toc, &ids, &why)) << toc.offsets.size();
    EXPECT_FALSE(why.empty());
  }
}

TEST(DiscId, WritesTheTableForBothProtocols) {
  const DiscToc toc{1, {150, 15000, 30000}, 45000};
  EXPECT_EQ(CddbTocText(toc, '+'), "3+150+15000+30000+600");
  EXPECT_EQ(MusicBrainzTocText(toc, ' '), "1 3 45000 150 15000 30000");
}

}  // namespace
}  // namespace kavelo
