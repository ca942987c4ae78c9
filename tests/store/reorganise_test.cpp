#include "store/reorganise.h"

#include <gtest/gtest.h>

#include "engine/index_operations.h"
#include "engine/table_files.h"
#include "reorganise_fixture.h"

namespace kavelo {
namespace {

// The rows of a table file ordered by the bytes at [offset, offset + length).
bool OrderedBy(const std::vector<std::string>& rows, std::size_t offset, std::size_t length) {
  return std::is_sorted(rows.begin(), rows.end(), [&](const std::string& a, const std::string& b) {
    return a.compare(offset, length, b, offset, length) < 0;
  });
}

// Field offsets in the raw records: the deletion mark, then the fields.
constexpr std::size_t kCdNrOffset = 1;
constexpr std::size_t kSongCdNrOffset = 4;  // after SongNr N 3
constexpr std::size_t kNumberLength = 5;

TEST_F(ReorganiseTest, BothTablesFollowTheNumberOrderAndKeepEveryRecord) {
  ShuffledCatalogue();
  std::vector<std::string> cds = Kept("CD1.DBF");
  std::vector<std::string> songs = Kept("CD2.DBF");
  OpenAll();
  Select(kSongArea);
  SET_ORDER_TO(2);
  Select(kCdArea);
  SET_ORDER_TO(3);
  ASSERT_TRUE(Reorganise());
  EXPECT_EQ(CurrentArea(), kCdArea);
  EXPECT_EQ(CurrentOrder(), 1);
  EXPECT_EQ(RecNo(), 1);
  EXPECT_EQ(Buffers().Cd.Nr.View(), Number(1));
  Select(kSongArea);
  EXPECT_EQ(CurrentOrder(), 1);
  Select(kCdArea);
  ExpectIndexesFit();
  CloseAllAreas();
  std::vector<std::string> cdRows = Rows("CD1.DBF");
  std::vector<std::string> songRows = Rows("CD2.DBF");
  EXPECT_TRUE(OrderedBy(cdRows, kCdNrOffset, kNumberLength));
  // Songs by CD number, then song number (the first field, right-aligned digits).
  EXPECT_TRUE(OrderedBy(songRows, kSongCdNrOffset, kNumberLength));
  for (std::size_t i = 1; i < songRows.size(); ++i) {
    if (songRows[i].compare(kSongCdNrOffset, kNumberLength, songRows[i - 1], kSongCdNrOffset,
                            kNumberLength) == 0) {
      EXPECT_GT(songRows[i].substr(1, 3), songRows[i - 1].substr(1, 3));
    }
  }
  std::sort(cdRows.begin(), cdRows.end());
  std::sort(songRows.begin(), songRows.end());
  EXPECT_EQ(cdRows, cds);  // the marked ones are gone, every other one is there
  EXPECT_EQ(songRows, songs);
  EXPECT_FALSE(FileExists("CDTSORT.DBF"));
  EXPECT_FALSE(FileExists("CDSORT.DBF"));
}

TEST_F(ReorganiseTest, IndexFilesEqualThoseBuiltAfreshFromTheResult) {
  ShuffledCatalogue();
  OpenAll();
  Reorganise();
  CloseAllAreas();
  std::vector<std::string> after = CatalogueBytes();
  for (const CatalogIndex& index : CatalogIndexes()) EraseFile(index.fileName);
  OpenAll();
  CloseAllAreas();
  EXPECT_EQ(CatalogueBytes(), after);
}

TEST_F(ReorganiseTest, RunningItTwiceLeavesTheSameFiles) {
  ShuffledCatalogue();
  OpenAll();
  Reorganise();
  CloseAllAreas();
  std::vector<std::string> once = CatalogueBytes();
  OpenAll();
  Reorganise();
  CloseAllAreas();
  EXPECT_EQ(CatalogueBytes(), once);
}

TEST_F(ReorganiseTest, WithFewerThanTwoCdsNothingChanges) {
  for (int cds : {0, 1}) {
    SCOPED_TRACE(cds);
    FreshCatalogue();
    OpenAll();
    for (int nr = 1; nr <= cds; ++nr) AddCd(nr);
    CloseAllAreas();
    std::vector<std::string> before = CatalogueBytes();
    OpenAll();
    EXPECT_FALSE(Reorganise());
    CloseAllAreas();
    EXPECT_EQ(CatalogueBytes(), before);
  }
}

// The Art filter hides CDs of the other kinds; the copy takes all of them, and the filter is
// on again afterwards, the area on the first visible CD by number.
TEST_F(ReorganiseTest, EveryCdIsCopiedWhateverTheFilterAndTheFilterStays) {
  ShuffledCatalogue();
  std::vector<std::string> cds = Kept("CD1.DBF");
  OpenAll();
  SetFilter([] { return Buffers().Cd.Art.View() == "L"; });
  GoTop();
  Reorganise();
  std::vector<std::string> seen;
  for (; !dEOF(); SKIP(1)) seen.push_back(std::string(Buffers().Cd.Art.View()));
  EXPECT_EQ(seen, std::vector<std::string>(seen.size(), "L"));
  EXPECT_FALSE(seen.empty());
  GoTop();
  EXPECT_EQ(Buffers().Cd.Nr.View(), Number(1));  // 1 is the smallest number of kind L
  CloseAllAreas();
  EXPECT_EQ(Kept("CD1.DBF"), cds);
}

// Sorted copies left by a killed run are overwritten and take no part in anything else.
TEST_F(ReorganiseTest, LeftoverSortedCopiesDoNoHarm) {
  ShuffledCatalogue();
  std::vector<std::string> cds = Kept("CD1.DBF");
  for (const char* name : {"CDTSORT.DBF", "CDSORT.DBF"}) {
    std::ofstream(name, std::ios::binary) << "half a table";
  }
  OpenAll();
  ExpectIndexesFit();
  Reorganise();
  ExpectIndexesFit();
  CloseAllAreas();
  EXPECT_EQ(Kept("CD1.DBF"), cds);
  EXPECT_FALSE(FileExists("CDTSORT.DBF"));
}

TEST_F(ReorganiseTest, TheFreeNumberTableKeepsItsFile) {
  ShuffledCatalogue();
  OpenAll();
  AddGad(Number(3), 2, true);
  CloseAllAreas();
  std::string gad = Bytes("CDGAD.DBF");
  OpenAll();
  Reorganise();
  CloseAllAreas();
  EXPECT_EQ(Bytes("CDGAD.DBF"), gad);
}

}  // namespace
}  // namespace kavelo
