/*
 * Checks moving through the CD table by key and by scroll bar click, on tables of a chosen size
 * made afresh by the fixture. The step functions act on the current record and return whether the
 * key had an effect to show, which can be true even when the record stays the same. Running past
 * the first record also resets the shared DuplicateAccepted flag. Scroll jumps work from the
 * shared record window state, where the row of the previous click decides how far the next one
 * moves.
 */
#include "app/navigation.h"

#include <gtest/gtest.h>

#include "cd_table_fixture.h"
#include "engine/navigation.h"
#include "engine/work_area.h"
#include "platform/input_event.h"
#include "record/entry_flags.h"
#include "record/record_window_state.h"

namespace kavelo {
namespace {

using Navigation = CdTableTest;

TEST_F(Navigation, DownStepsAndComesBackFromTheEnd) {
  MakeCds(3);
  GO(2);
  EXPECT_TRUE(StepDown());
  EXPECT_EQ(RecNo(), 3);
  // From record 3 the step runs off the end and comes back, and still reports true.
  EXPECT_TRUE(StepDown());
  EXPECT_EQ(RecNo(), 3);
  EXPECT_FALSE(dEOF());
  // The field is checked along with the record number, because the record's data must have been
  // read again after the return from the end.
  EXPECT_EQ(cd_.Nr.Str(), "    3");
}

TEST_F(Navigation, DownPastTheEndDoesNothing) {
  MakeCds(3);
  SKIP(3);
  ASSERT_TRUE(dEOF());
  EXPECT_FALSE(StepDown());
  // End of file stands one past the last record: 4 in a table of 3.
  EXPECT_EQ(RecNo(), 4);
}

TEST_F(Navigation, UpOnTheFirstComesBackAndClearsTheDuplicateFlag) {
  MakeCds(3);
  GO(2);
  Entry().DuplicateAccepted = true;
  EXPECT_TRUE(StepUp());
  EXPECT_EQ(RecNo(), 1);
  // Arriving on record 1 keeps the flag; the next step, which tries to go above it, clears it.
  EXPECT_TRUE(Entry().DuplicateAccepted);
  EXPECT_TRUE(StepUp());
  EXPECT_EQ(RecNo(), 1);
  EXPECT_FALSE(dBOF());
  EXPECT_FALSE(Entry().DuplicateAccepted);
}

TEST_F(Navigation, HomeAndEnd) {
  MakeCds(5);
  GO(3);
  Entry().DuplicateAccepted = true;
  EXPECT_TRUE(StepEnd());
  EXPECT_EQ(RecNo(), 5);
  EXPECT_TRUE(Entry().DuplicateAccepted);
  EXPECT_TRUE(StepHome());
  EXPECT_EQ(RecNo(), 1);
  EXPECT_FALSE(Entry().DuplicateAccepted);
}

TEST_F(Navigation, EmptyTableKeysWithGuardDoNothing) {
  MakeCds(0);
  EXPECT_FALSE(StepDown());
  EXPECT_FALSE(StepUp());
  EXPECT_FALSE(StepHome());
  EXPECT_FALSE(StepEnd());
}

// Unlike the other four steps, the page steps return true even without records.
TEST_F(Navigation, PageKeysOnAnEmptyTableStillRefresh) {
  MakeCds(0);
  EXPECT_TRUE(StepPageUp());
  EXPECT_TRUE(StepPageDown());
  EXPECT_EQ(RecNo(), 1);
  EXPECT_TRUE(dEOF());
}

TEST_F(Navigation, PageStepsOnTablesOf3_12And20) {
  struct Case {
    int count;
    int32_t start;
    bool down;
    int32_t end;
  };
  // The step is an eighth of the count, rounded: 3 for 20 records, 2 for 12, and 0 for 3, where
  // the record stays put. From 19 of 20 the target 22 is held at 20.
  const Case cases[] = {
      {20, 1, true, 4},   {20, 4, true, 7},  {20, 19, true, 20}, {20, 20, true, 20},
      {20, 10, false, 7}, {20, 2, false, 1}, {12, 1, true, 3},   {12, 11, true, 12},
      {12, 5, false, 3},  {3, 2, true, 2},   {3, 2, false, 2},   {3, 3, true, 3},
  };
  for (const Case& c : cases) {
    MakeCds(c.count);
    GO(c.start);
    EXPECT_TRUE(c.down ? StepPageDown() : StepPageUp());
    EXPECT_EQ(RecNo(), c.end) << c.count << " from " << c.start << (c.down ? " PgDn" : " PgUp");
    EXPECT_FALSE(dEOF());
    CloseDbf();
  }
}

TEST_F(Navigation, PageUpBeforeTheStartClearsTheDuplicateFlag) {
  MakeCds(20);
  GO(2);
  Entry().DuplicateAccepted = true;
  StepPageUp();
  EXPECT_EQ(RecNo(), 1);
  EXPECT_FALSE(Entry().DuplicateAccepted);
}

TEST_F(Navigation, KeyTable) {
  EXPECT_EQ(NavigationStepForKey(kb::kDown), &StepDown);
  EXPECT_EQ(NavigationStepForKey(kb::kUp), &StepUp);
  EXPECT_EQ(NavigationStepForKey(kb::kHome), &StepHome);
  EXPECT_EQ(NavigationStepForKey(kb::kEnd), &StepEnd);
  EXPECT_EQ(NavigationStepForKey(kb::kPgUp), &StepPageUp);
  EXPECT_EQ(NavigationStepForKey(kb::kPgDn), &StepPageDown);
  EXPECT_EQ(NavigationStepForKey(kb::kLeft), nullptr);
  EXPECT_EQ(NavigationStepForKey(kb::kEnter), nullptr);
}

TEST(ScrollJumpCount, IsPageStepTimesRowsMoved) {
  EXPECT_EQ(ScrollJumpCount(3, 16, 13), 9);
  EXPECT_EQ(ScrollJumpCount(3, 16, 16), 0);
  EXPECT_EQ(ScrollJumpCount(3, 14, 19), -15);
  // The product 268435456 * 9 = 2415919104 does not fit 32 bits, so it is held at the largest
  // value, and at its negative in the other direction.
  EXPECT_EQ(ScrollJumpCount(268'435'456, 21, 12), 2'147'483'647);
  EXPECT_EQ(ScrollJumpCount(268'435'456, 12, 21), -2'147'483'647);
}

// The scroll position of the current record, fixed for the test.
uint8_t FixedPosition() {
  return 5;
}

struct Click {
  int16_t row;
  int32_t recNoAfter;
  uint8_t scrollPosAfter;
};

// Shifts the last row into PrevClickRow before storing the new one; in the reverse order both
// would be equal and the distance always 0.
void ClickAt(int16_t row) {
  RecordWindowState& state = RecordWindow();
  state.PrevClickRow = state.ClickRow;
  state.ClickRow = row;
  state.ScrollClicked = true;
}

TEST_F(Navigation, ScrollJumpRowsOnTwentyCds) {
  MakeCds(20);
  GO(5);
  RecordWindow().ScrollPos = 2;
  RecordWindow().ClickRow = 13 + 2;
  // Row 16 after 15: one page step (3) forward; again 16: none; 13: the first; 18 after 13:
  // five page steps; 12: up arrow; 21: down arrow; 20: the last; 22: nothing.
  const Click clicks[] = {{16, 8, 3},  {16, 8, 3},  {13, 1, 0},  {18, 16, 5},
                          {12, 15, 5}, {21, 16, 5}, {20, 20, 7}, {22, 20, 7}};
  // SavedScrollPos must hold the position from before the click, even for row 22, which moves
  // nothing: it goes from 5 to 7 there.
  uint8_t before = RecordWindow().ScrollPos;
  for (const Click& c : clicks) {
    ClickAt(c.row);
    ScrollJump(FixedPosition);
    EXPECT_EQ(RecNo(), c.recNoAfter) << "row " << c.row;
    EXPECT_EQ(RecordWindow().ScrollPos, c.scrollPosAfter) << "row " << c.row;
    EXPECT_EQ(RecordWindow().SavedScrollPos, before) << "row " << c.row;
    before = RecordWindow().ScrollPos;
  }
}

TEST_F(Navigation, ScrollJumpIsHeldAtTheEnds) {
  MakeCds(20);
  GO(18);
  RecordWindow().ClickRow = 14;
  ClickAt(19);  // five rows: 15 records forward from 18
  ScrollJump(FixedPosition);
  EXPECT_EQ(RecNo(), 20);
  EXPECT_FALSE(dEOF());
  ClickAt(14);  // back 15 from 20
  ScrollJump(FixedPosition);
  EXPECT_EQ(RecNo(), 5);
  // Sets the previous row back to 19; otherwise 14 after 14 would be no distance at all. Now the
  // jump is 15 back from 5, held at 1.
  RecordWindow().ClickRow = 19;
  ClickAt(14);
  ScrollJump(FixedPosition);
  EXPECT_EQ(RecNo(), 1);
  EXPECT_FALSE(dBOF());
}

TEST_F(Navigation, ScrollJumpOnAnEmptyTableStaysEmpty) {
  MakeCds(0);
  // The rows take in both arrows, the first and last positions and a row between.
  for (int16_t row : {12, 13, 16, 20, 21}) {
    ClickAt(row);
    ScrollJump(FixedPosition);
    EXPECT_EQ(RecCount(), 0);
    EXPECT_TRUE(dEOF());
  }
}

}  // namespace
}  // namespace kavelo
