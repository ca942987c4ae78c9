// The export's walk of the catalogue: CDs in number order (a shared number: both CDs, each
// with the number's songs), songs in song number order, deleted CDs and songs left out, and
// the work areas back where they stood.

#include "tools/kavelo-db/catalogue_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/navigation.h"
#include "store/journaled_changes.h"
#include "tests/store/song_fixture.h"

namespace kavelo {
namespace {

class CatalogueWalkTest : public SongTest {};

TEST_F(CatalogueWalkTest, CdsInNumberOrderWithTheirSongsAndNothingDeleted) {
  AddCd(3, "Drei");
  AddCd(1, "Eins");
  AddCd(2, "Zwei");
  AddCd(1, "Eins B");
  AddCd(4, "Vier");
  AddSong(1, 2, "E2");
  AddSong(3, 1, "D1");
  AddSong(1, 1, "E1");
  AddSong(2, 1, "Z1");
  AddSong(4, 1, "V1");
  DeleteCdWithSongs(5);  // "Vier" with its song
  Select(kSongArea);
  GO(4);  // "Z1"
  DeleteRec();
  Select(kCdArea);
  GO(3);
  std::vector<std::string> seen;
  ForEachCd(true, [&](const ImportCd& cd, int32_t recNo) {
    std::string line = cd.nr + " " + cd.titel + " #" + std::to_string(recNo) + ":";
    for (const ImportSong& song : cd.songs) line += " " + song.titel;
    seen.push_back(line);
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"1 Eins #2: E1 E2", "1 Eins B #4: E1 E2",
                                            "2 Zwei #3:", "3 Drei #1: D1"}));
  EXPECT_EQ(CurrentArea(), kCdArea);
  EXPECT_EQ(RecNo(), 3);
  Select(kSongArea);
  EXPECT_EQ(RecNo(), 4);
  Select(kCdArea);
}

}  // namespace
}  // namespace kavelo
