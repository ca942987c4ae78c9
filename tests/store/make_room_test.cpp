#include "store/make_room.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/index_block_cache.h"
#include "engine/upkeep_marker.h"
#include "platform/fault_file_system.h"
#include "platform/memory_console.h"
#include "song_fixture.h"
#include "store/cd_records.h"
#include "store/free_number_pool.h"

namespace kavelo {
namespace {

using Numbers = std::map<std::string, int>;

class MakeRoomTest : public SongTest {
 protected:
  // CDs "A<n>" with numbers nrs, each with one song "S<n>"; then the new CD "Neu" with
  // number n and its song "Neu-1". Returns the request for that new CD.
  RoomRequest Catalogue(const std::vector<int>& nrs, int n, int freeEnd) {
    for (int nr : nrs) {
      AddCd(nr, "A" + std::to_string(nr));
      AddSong(nr, 1, "S" + std::to_string(nr));
    }
    AddCd(n, "Neu");
    RoomRequest request;
    request.keptCdRecNo = RecNo();
    request.keptSongRecNos = {AddSong(n, 1, "Neu-1")};
    request.number = n;
    request.freeEnd = freeEnd;
    return request;
  }
};

TEST_F(MakeRoomTest, UpwardsTheRunMovesUpToTheFirstGap) {
  // 3 4 5 _ 7, the new CD takes 3 with the proposal 6 above it: 3, 4, 5 move to 4, 5, 6.
  RoomRequest request = Catalogue({1, 2, 3, 4, 5, 7}, 3, 6);
  EXPECT_EQ(MakeRoom(request), 6);
  EXPECT_EQ(
      CdNumbers(),
      (Numbers{{"A1", 1}, {"A2", 2}, {"A3", 4}, {"A4", 5}, {"A5", 6}, {"A7", 7}, {"Neu", 3}}));
  EXPECT_EQ(
      SongCds(),
      (Numbers{{"S1", 1}, {"S2", 2}, {"S3", 4}, {"S4", 5}, {"S5", 6}, {"S7", 7}, {"Neu-1", 3}}));
  EXPECT_EQ(IndexedSongs(3), std::vector<std::string>{"Neu-1"});
  EXPECT_EQ(IndexedSongs(6), std::vector<std::string>{"S5"});
  EXPECT_EQ(CurrentArea(), kCdArea);
}

TEST_F(MakeRoomTest, DownwardsStopsAtAGapBeforeTheFreeEnd) {
  // 1 _ 3 4 5: the new CD takes 5 with the proposal 1 below... the gap at 2 comes first.
  RoomRequest request = Catalogue({3, 4, 5, 6}, 5, 1);
  EXPECT_EQ(MakeRoom(request), 2);
  EXPECT_EQ(CdNumbers(), (Numbers{{"A3", 2}, {"A4", 3}, {"A5", 4}, {"A6", 6}, {"Neu", 5}}));
  EXPECT_EQ(SongCds(), (Numbers{{"S3", 2}, {"S4", 3}, {"S5", 4}, {"S6", 6}, {"Neu-1", 5}}));
}

TEST_F(MakeRoomTest, RunsPastTheSixteenBitRangeMoveUpToTheFirstGap) {
  // 32766 32767 40000 in a row: the run goes past 32767 up to 32768.
  RoomRequest request = Catalogue({32766, 32767, 40000}, 32766, 40001);
  EXPECT_EQ(MakeRoom(request), 32768);
  EXPECT_EQ(CdNumbers(),
            (Numbers{{"A32766", 32767}, {"A32767", 32768}, {"A40000", 40000}, {"Neu", 32766}}));
  EXPECT_EQ(SongCds(),
            (Numbers{{"S32766", 32767}, {"S32767", 32768}, {"S40000", 40000}, {"Neu-1", 32766}}));
}

TEST_F(MakeRoomTest, TheFirstFreeNumberTowardsAnEndOfTheRange) {
  for (int nr : {1, 2, 32767, 32768, 99998, 99999}) AddCd(nr);
  const struct {
    int n;
    int freeEnd;
    int first;
  } cases[] = {{32767, 99999, 32769}, {32768, 1, 32766}, {99998, 99999, 0}, {2, 0, 0},
               {1, 40000, 3},         {99999, 1, 99997}};
  for (const auto& c : cases) {
    EXPECT_EQ(FirstFreeTowards(c.n, c.freeEnd), c.first) << c.n << " towards " << c.freeEnd;
  }
}

TEST_F(MakeRoomTest, CdsHiddenByTheFilterMoveToo) {
  // 3 4 5 _ with 4 hidden by the filter: 4 is in use, the run still ends at the gap 6.
  RoomRequest request = Catalogue({1, 2, 3, 4, 5}, 3, 6);
  SetFilter([] { return RTrim(Buffers().Cd.Titel.View()) != "A4"; });
  EXPECT_EQ(MakeRoom(request), 6);
  EXPECT_TRUE(AreaTable(kCdArea)->HasFilter());
  ClearFilter();
  EXPECT_EQ(CdNumbers(),
            (Numbers{{"A1", 1}, {"A2", 2}, {"A3", 4}, {"A4", 5}, {"A5", 6}, {"Neu", 3}}));
  EXPECT_EQ(SongCds(),
            (Numbers{{"S1", 1}, {"S2", 2}, {"S3", 4}, {"S4", 5}, {"S5", 6}, {"Neu-1", 3}}));
}

TEST_F(MakeRoomTest, TheConsumedNumberLeavesThePool) {
  RoomRequest request = Catalogue({1, 2, 3, 5, 6}, 2, 4);
  PoolAdd(Number(4));
  ASSERT_EQ(PoolFirst(), Number(4));
  EXPECT_EQ(MakeRoom(request), 4);
  EXPECT_EQ(PoolFirst(), "0");
}

TEST_F(MakeRoomTest, NothingMovesWhenNoOtherCdHasTheNumber) {
  RoomRequest request = Catalogue({1, 2}, 3, 4);
  EXPECT_EQ(MakeRoom(request), 0);
  EXPECT_EQ(CdNumbers(), (Numbers{{"A1", 1}, {"A2", 2}, {"Neu", 3}}));
}

TEST_F(MakeRoomTest, ChangedCdTakesItsSongsAlongAndItsOldNumberIsTheFreeEnd) {
  // CDs 1..5; CD 5 is changed to 2: 2, 3, 4 move up to 3, 4, 5, and CD 5's songs follow it.
  for (int nr = 1; nr <= 5; ++nr) {
    AddCd(nr, "A" + std::to_string(nr));
    AddSong(nr, 1, "S" + std::to_string(nr));
  }
  AddSong(5, 2, "S5b");
  RoomRequest request;
  request.keptSongRecNos = SongRecNosOf(Number(5));
  GO(5);
  request.keptCdRecNo = RecNo();
  Buffers().Cd.Nr = Number(2);
  REPLACE();
  request.number = 2;
  request.freeEnd = 5;
  EXPECT_EQ(MakeRoom(request), 5);
  EXPECT_EQ(CdNumbers(), (Numbers{{"A1", 1}, {"A2", 3}, {"A3", 4}, {"A4", 5}, {"A5", 2}}));
  EXPECT_EQ(SongCds(),
            (Numbers{{"S1", 1}, {"S2", 3}, {"S3", 4}, {"S4", 5}, {"S5", 2}, {"S5b", 2}}));
  EXPECT_EQ(IndexedSongs(2), (std::vector<std::string>{"S5", "S5b"}));
  EXPECT_EQ(IndexedSongs(5), std::vector<std::string>{"S4"});
  EXPECT_TRUE(CheckPasses());
}

TEST_F(MakeRoomTest, RenumberingMovesEverySongOfTheOldNumber) {
  AddCd(12, "A");
  AddSong(12, 1, "x");
  AddSong(12, 2, "y");
  AddSong(13, 1, "z");
  RenumberSongs(Number(12), Number(20));
  EXPECT_EQ(SongCds(), (Numbers{{"x", 20}, {"y", 20}, {"z", 13}}));
  EXPECT_EQ(IndexedSongs(20), (std::vector<std::string>{"x", "y"}));
  EXPECT_TRUE(IndexedSongs(12).empty());
}

// Counts what is drawn on the console and whether both tables carry their upkeep marker
// while the progress window is drawn.
class CountingConsole : public MemoryConsole {
 public:
  void Write(int x, int y, const Cell* cells, int count) override {
    ++writes;
    markers = markers && std::filesystem::exists(UpkeepMarkerName("CD1.DBF")) &&
              std::filesystem::exists(UpkeepMarkerName("CD2.DBF"));
    MemoryConsole::Write(x, y, cells, count);
  }
  int writes = 0;
  bool markers = true;
};

TEST_F(MakeRoomTest, ALongRunShowsTheProgressWindowAShortOneDoesNot) {
  CountingConsole console;
  SetConsole(&console);
  for (int run : {3, 60}) {
    FreshCatalogue();
    OpenAll();
    std::vector<int> nrs;
    for (int nr = 1; nr <= run; ++nr) nrs.push_back(nr);
    RoomRequest request = Catalogue(nrs, 1, run + 1);
    console.writes = 0;
    console.markers = true;
    EXPECT_EQ(MakeRoom(request), run + 1);
    EXPECT_TRUE(console.markers) << "a crash during the run leaves the markers";
    EXPECT_EQ(console.writes > 0, run >= 50) << run;
    EXPECT_FALSE(std::filesystem::exists(UpkeepMarkerName("CD1.DBF")));
    EXPECT_FALSE(std::filesystem::exists(UpkeepMarkerName("CD2.DBF")));
  }
  SetConsole(nullptr);
  EXPECT_TRUE(CheckPasses());
}

// A run writes each block of the song table and of its number index a few times, not once per
// record it moves: the writes go out in blocks.
TEST_F(MakeRoomTest, DeletedRecordsAtTheNumberMovedToKeepItAndTheIndexesStaySound) {
  // A deleted CD and its deleted song have number 4, which no FIND sees: 4 is the first free
  // number, and 1 2 3 move onto 2 3 4 beside them.
  AddCd(4, "Alt");
  DeleteRec();
  const int32_t oldSong = AddSong(4, 1, "Alt-1");
  Select(kSongArea);
  GO(oldSong);
  DeleteRec();
  Select(kCdArea);
  RoomRequest request = Catalogue({1, 2, 3}, 1, 9);
  EXPECT_EQ(MakeRoom(request), 4);
  EXPECT_EQ(CdNumbers(), (Numbers{{"Alt", 4}, {"A1", 2}, {"A2", 3}, {"A3", 4}, {"Neu", 1}}));
  EXPECT_EQ(SongCds(), (Numbers{{"S1", 2}, {"S2", 3}, {"S3", 4}, {"Neu-1", 1}}));
  EXPECT_EQ(IndexedSongs(4), std::vector<std::string>{"S3"});
  EXPECT_EQ(IndexedSongs(1), std::vector<std::string>{"Neu-1"});
  EXPECT_TRUE(CheckPasses());
}

TEST_F(MakeRoomTest, TheBlockPoolsAreAsLargeAfterARunAsBefore) {
  const std::size_t tables = IndexBlockCache::ForTables().Bytes();
  const std::size_t indexes = IndexBlockCache::Shared().Bytes();
  std::vector<int> nrs;
  for (int nr = 1; nr <= 60; ++nr) nrs.push_back(nr);
  EXPECT_EQ(MakeRoom(Catalogue(nrs, 1, 61)), 61);
  EXPECT_EQ(IndexBlockCache::ForTables().Bytes(), tables);
  EXPECT_EQ(IndexBlockCache::Shared().Bytes(), indexes);
  EXPECT_TRUE(CheckPasses());
}

TEST_F(MakeRoomTest, ARunWritesTheFilesInBlocksNotPerRecord) {
  constexpr int kRun = 300;
  for (const char* file : {"CD2.DBF", "CDSNR.IND", "CD1.DBF", "CDNR.IND"}) {
    SCOPED_TRACE(file);
    CloseAllAreas();
    FreshCatalogue();
    FaultFileSystem counting(DefaultFileSystem());
    counting.OnlyPathsContaining(file);
    SetFileSystem(&counting);
    OpenAll();
    std::vector<int> nrs;
    for (int nr = 1; nr <= kRun; ++nr) nrs.push_back(nr);
    RoomRequest request = Catalogue(nrs, 1, kRun + 1);
    for (int nr = 1; nr <= kRun; ++nr) AddSong(nr, 2, "T" + std::to_string(nr));
    const int before = counting.Writes();
    EXPECT_EQ(MakeRoom(request), kRun + 1);
    EXPECT_LT(counting.Writes() - before, 30) << "records moved: " << 3 * kRun;
    EXPECT_EQ(IndexedSongs(kRun + 1), (std::vector<std::string>{"S300", "T300"}));
    CloseAllAreas();
    SetFileSystem(nullptr);
    OpenAll();
    EXPECT_TRUE(CheckPasses());
  }
}

}  // namespace
}  // namespace kavelo
