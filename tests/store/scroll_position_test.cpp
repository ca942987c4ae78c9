#include "store/scroll_position.h"

#include <gtest/gtest.h>

#include "engine/navigation.h"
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

TEST_F(ScrollPositionTest, OneRecordIsAtTheTop) {
  OpenAll();
  AddCd(1);
  EXPECT_EQ(ScrollPosOfCurrentRecord(), 0);
}

}  // namespace
}  // namespace kavelo
