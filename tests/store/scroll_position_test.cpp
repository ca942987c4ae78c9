#include "store/scroll_position.h"

#include <gtest/gtest.h>

#include "engine/navigation.h"
#include "engine/work_area.h"
#include "store/catalog_buffers.h"
#include "store_fixture.h"

namespace kavelo {
namespace {

class ScrollPositionTest : public StoreTest {};

TEST_F(ScrollPositionTest, EightStepsFromFirstToLastRecord) {
  OpenAll();
  EXPECT_EQ(ScrollPosOfCurrentRecord(), 0);  // empty table
  for (int nr = 1; nr <= 15; ++nr) AddCd(nr);
  struct Case {
    int32_t recNo;
    uint8_t step;
  };
  const Case cases[] = {{1, 0}, {2, 0}, {3, 1}, {8, 3}, {14, 6}, {15, 7}};
  for (const Case& c : cases) {
    GO(c.recNo);
    EXPECT_EQ(ScrollPosOfCurrentRecord(), c.step) << c.recNo;
  }
  GoBottom();
  SKIP(1);
  EXPECT_EQ(ScrollPosOfCurrentRecord(), 7);  // end position
}

// Navigation reaches only the records the filter shows: the first of them puts the thumb at
// the top, the last at the bottom, and the position is read without moving the table.
TEST_F(ScrollPositionTest, UnderAFilterTheFirstAndLastShownRecordsStandAtTheEnds) {
  OpenAll();
  for (int nr = 1; nr <= 15; ++nr) AddCd(nr);
  SetFilter([] {
    const std::string nr(Buffers().Cd.Nr.View());
    return nr == Number(5) || nr == Number(8) || nr == Number(11);
  });
  struct Case {
    int32_t recNo;
    uint8_t step;
  };
  const Case cases[] = {{5, 0}, {8, 3}, {11, 7}};
  for (const Case& c : cases) {
    GO(c.recNo);
    EXPECT_EQ(ScrollPosOfCurrentRecord(), c.step) << c.recNo;
    EXPECT_EQ(RecNo(), c.recNo);
    EXPECT_EQ(Buffers().Cd.Nr.View(), Number(c.recNo));
    EXPECT_FALSE(dBOF());
    EXPECT_FALSE(dEOF());
  }
  ClearFilter();
}

TEST_F(ScrollPositionTest, OneRecordIsAtTheTop) {
  OpenAll();
  AddCd(1);
  EXPECT_EQ(ScrollPosOfCurrentRecord(), 0);
}

}  // namespace
}  // namespace kavelo
