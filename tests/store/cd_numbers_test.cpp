/*
 * Tests finding the highest CD number and checking whether a number exists, including on an empty
 * table. Both searches are also checked for the record they leave current, since callers go on
 * working from there.
 */
#include "store/cd_numbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/navigation.h"
#include "platform/memory_console.h"
#include "store_fixture.h"

namespace kavelo {
namespace {

class CdNumbersTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // Installed before OpenAll, because building index files shows progress windows on the
    // console.
    SetConsole(&console_);
    OpenAll();
  }
  void TearDown() override {
    StoreTest::TearDown();
    SetConsole(nullptr);
  }

  // Checks number and collects the messages shown.
  bool Exists(int32_t number, bool isFrom) {
    return CdNumberExists(number, isFrom,
                          [this](std::string_view text) { messages_.emplace_back(text); });
  }

  MemoryConsole console_;
  std::vector<std::string> messages_;
};

TEST_F(CdNumbersTest, LastNumberOfAnEmptyTableIsZeroRightAligned) {
  EXPECT_EQ(LastNumber(), "    0");
}

TEST_F(CdNumbersTest, LastNumberIsTheHighestAndReturnsToTheKeptRecord) {
  AddCd(12);
  AddCd(3);
  AddCd(7);
  GO(2);
  // The caller names the record to come back to. Number 12 is record 1, so ending on record 2
  // shows the return.
  Lookup().ReturnRecNo = RecNo();
  EXPECT_EQ(LastNumber(), "   12");
  EXPECT_EQ(RecNo(), 2);
}

TEST_F(CdNumbersTest, ExistsFindsANumberWithoutMessageOrBell) {
  AddCd(5);
  AddCd(9);
  GO(1);
  EXPECT_TRUE(Exists(9, true));
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(console_.Sounds(), 0);
  EXPECT_EQ(RecNo(), 1);
}

TEST_F(CdNumbersTest, MissingNumberRingsAndNamesTheBound) {
  AddCd(5);
  GO(1);
  struct Case {
    int32_t number;
    bool isFrom;
    std::string text;
  };
  // The number is right-aligned in five columns after one blank, so 7 follows four padding blanks
  // and -3 three; isFrom chooses VON or BIS.
  const Case cases[] = {
      {7, true, "Nummer VON     7 gibts nicht!"},
      {7, false, "Nummer BIS     7 gibts nicht!"},
      {-3, true, "Nummer VON    -3 gibts nicht!"},
  };
  for (const Case& c : cases) {
    messages_.clear();
    // Sounds() is a running total, so each case looks at the difference.
    int soundsBefore = console_.Sounds();
    EXPECT_FALSE(Exists(c.number, c.isFrom));
    EXPECT_EQ(messages_, std::vector<std::string>{c.text});
    EXPECT_EQ(console_.Sounds() - soundsBefore, 2) << "the bell's two tones";
    EXPECT_EQ(RecNo(), 1);
  }
}

TEST_F(CdNumbersTest, ExistsOnAnEmptyTableIsFalseAndDoesNotEndTheProgram) {
  EXPECT_FALSE(Exists(1, true));
  EXPECT_EQ(messages_.size(), 1u);
  // Without records this is 1, one past the end.
  EXPECT_EQ(RecNo(), RecCount() + 1);
}

}  // namespace
}  // namespace kavelo
