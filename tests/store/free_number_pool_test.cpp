/*
 * Checks the pool of free CD numbers, kept as records of the CDGAD table, against the CDs that
 * exist. Each test fills the CD table, changes the pool through the pool functions or with a
 * record added directly, and reads it back in index order. The work areas and record buffers are
 * shared by all these calls, so the tests also check that the CD area and its record are current
 * again afterwards.
 */
#include "store/free_number_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/navigation.h"
#include "store/display_settings.h"
#include "store_fixture.h"

namespace kavelo {
namespace {

class PoolTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    OpenAll();
  }

  // The GadNr of every pool record in CDGADNR order; area 1 is current afterwards.
  static std::vector<std::string> PoolContents() {
    std::vector<std::string> numbers;
    Select(kGadArea);
    for (GoTop(); !dEOF(); SKIP(1)) numbers.push_back(Buffers().Gad.GadNr.Str());
    Select(kCdArea);
    return numbers;
  }

  static void AddCds(int count) {
    for (int nr = 1; nr <= count; ++nr) AddCd(nr);
  }
};

TEST_F(PoolTest, AddTakesOnlyNumbersUpToTheCdCountAndEachOnce) {
  AddCds(12);
  // The limit is the number of CDs: with 12 of them 15 is refused, while 12 itself is accepted
  // below.
  PoolAdd(Number(15));
  EXPECT_TRUE(PoolContents().empty());
  PoolAdd(Number(7));
  PoolAdd(Number(7));
  PoolAdd(Number(12));
  EXPECT_EQ(PoolContents(), (std::vector<std::string>{Number(7), Number(12)}));
  EXPECT_EQ(CurrentArea(), kCdArea);
}

TEST_F(PoolTest, FirstIsTheSmallestNumberOrZero) {
  AddCds(9);
  EXPECT_EQ(PoolFirst(), "0");
  PoolAdd(Number(9));
  PoolAdd(Number(4));
  EXPECT_EQ(PoolFirst(), Number(4));
  EXPECT_EQ(CurrentArea(), kCdArea);
}

TEST_F(PoolTest, RemoveTakesTheNumberOutAndPacks) {
  AddCds(9);
  PoolAdd(Number(3));
  PoolAdd(Number(5));
  // Only the leading number counts, so the text behind it must not prevent the match.
  PoolRemove(Number(3) + "xyz");
  EXPECT_EQ(PoolContents(), (std::vector<std::string>{Number(5)}));
  Select(kGadArea);
  // One record, not two with one marked as deleted: the removal packs the table.
  EXPECT_EQ(RecCount(), 1);
  Select(kCdArea);
  PoolRemove(Number(8));
  EXPECT_EQ(PoolContents(), (std::vector<std::string>{Number(5)}));
}

TEST_F(PoolTest, NextFreeNumberDropsPooledNumbersThatACdUses) {
  AddCds(4);  // numbers 1..4: 3 is in use
  PoolAdd(Number(3));
  // Added directly because PoolAdd would refuse 5 with only four CDs.
  AddGad(Number(5));
  GO(2);
  EXPECT_EQ(NextFreeNumber(2), Number(5));
  EXPECT_EQ(PoolContents(), (std::vector<std::string>{Number(5)}));
  // The argument is the record to return to, as looking up pooled numbers among the CDs moves the
  // record pointer.
  EXPECT_EQ(RecNo(), 2);
}

TEST_F(PoolTest, NextFreeNumberOnAnEmptyPoolOrAnEmptyTable) {
  AddGad(Number(2));
  EXPECT_EQ(NextFreeNumber(0), "0");  // no CDs: the pool is not touched
  EXPECT_EQ(PoolContents(), (std::vector<std::string>{Number(2)}));
  AddCd(2);
  EXPECT_EQ(NextFreeNumber(1), "0");  // 2 is in use, the pool is then empty
  EXPECT_TRUE(PoolContents().empty());
  EXPECT_EQ(RecNo(), 1);
  EXPECT_EQ(Buffers().Cd.Nr.Str(), Number(2));
}

TEST_F(PoolTest, TheSettingsRecordIsNoFreeNumber) {
  AddCds(6);
  StoreDisplaySettings({3, true});
  // The settings share the table as a record with a blank GadNr. Blanks sort before digits, so the
  // search for the smallest number has to pass over it.
  EXPECT_EQ(PoolFirst(), "0");
  PoolAdd("     ");
  PoolRemove("     ");
  PoolAdd(Number(6));
  PoolAdd(Number(2));
  EXPECT_EQ(PoolFirst(), Number(2));
  EXPECT_EQ(NextFreeNumber(1), "0");  // 2 and 6 are in use
  EXPECT_EQ(PoolContents(), (std::vector<std::string>{"     "}));
  DisplaySettings kept = ReadDisplaySettings();
  EXPECT_EQ(kept.Palette, 3);
  EXPECT_TRUE(kept.Markers);
}

}  // namespace
}  // namespace kavelo
