/*
 * Checks that an AreaScope selects a work area while it lives and, when it ends, puts back the
 * area current before it, whether by normal exit or by an exception. Program state is global, so
 * the tests begin from a reset with the song area current and reset it again afterwards.
 */
#include "store/area_scope.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/engine_error.h"
#include "engine/work_area.h"
#include "engine/work_area_registry.h"
#include "platform/program_state.h"
#include "store/catalog_tables.h"

namespace kavelo {
namespace {

class AreaScopeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    Select(kSongArea);
  }
  void TearDown() override { ResetProgramState(); }
};

TEST_F(AreaScopeTest, SelectsForTheScopeAndRestoresAtItsEnd) {
  {
    AreaScope scope(kGadArea);
    EXPECT_EQ(CurrentArea(), kGadArea);
    scope.Switch(kCdArea);
    EXPECT_EQ(CurrentArea(), kCdArea);
    {
      const AreaScope inner(kSongArea);
      EXPECT_EQ(CurrentArea(), kSongArea);
    }
    // The inner scope goes back to what was current when it began, here the area set by Switch.
    EXPECT_EQ(CurrentArea(), kCdArea);
  }
  EXPECT_EQ(CurrentArea(), kSongArea);
}

TEST_F(AreaScopeTest, RestoresWhenAnErrorLeavesTheScope) {
  EXPECT_THROW(
      {
        const AreaScope scope(kGadArea);
        throw std::runtime_error("unterwegs");
      },
      std::runtime_error);
  EXPECT_EQ(CurrentArea(), kSongArea);
}

TEST_F(AreaScopeTest, AnAreaOutOfRangeIsTheEngineErrorAndChangesNothing) {
  // The constructor itself throws, so no destructor runs to restore anything: the area must not
  // have been changed before the check.
  EXPECT_THROW(AreaScope(0), EngineError);
  EXPECT_EQ(CurrentArea(), kSongArea);
}

TEST_F(AreaScopeTest, RestOnCdTableMakesTheCdTableCurrent) {
  RestOnCdTable();
  EXPECT_EQ(CurrentArea(), kCdArea);
}

}  // namespace
}  // namespace kavelo
