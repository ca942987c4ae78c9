#include "store/reorganise_copy.h"

#include <gtest/gtest.h>

#include "engine/engine_error.h"
#include "engine/error_codes.h"
#include "engine/index_operations.h"
#include "engine/table_files.h"
#include "reorganise_fixture.h"

namespace kavelo {
namespace {

using ReorganiseCopyTest = ReorganiseTest;

// The sorted copy holds what CopyTo copies in index order without a filter, byte for byte,
// whatever the size of the segments taken from the index.
TEST_F(ReorganiseCopyTest, HoldsWhatCopyToCopiesInIndexOrder) {
  ShuffledCatalogue();
  OpenAll();
  for (int area : {kCdArea, kSongArea}) {
    Select(area);
    CopyTo("EXPECTED");
    std::string expected = Bytes("EXPECTED.DBF");
    std::size_t length = AreaTable(area)->Table().RecordLength();
    if (area == kCdArea) SetFilter([] { return Buffers().Cd.Art.View() == "C"; });
    for (std::size_t records : {std::size_t{1}, std::size_t{4}, std::size_t{25}, std::size_t{0}}) {
      SCOPED_TRACE(std::to_string(area) + ": segments of " + std::to_string(records));
      SortedCopy(area, "GOT", records == 0 ? kSortedCopySegmentBytes : records * length);
      EXPECT_EQ(Bytes("GOT.DBF"), expected);
      EXPECT_EQ(CurrentArea(), area);
    }
  }
  Select(kSongArea);
  SET_ORDER_TO(2);
  CopyTo("EXPECTED");
  SortedCopy(kSongArea, "GOT", 2 * AreaTable(kSongArea)->Table().RecordLength());
  EXPECT_EQ(Bytes("GOT.DBF"), Bytes("EXPECTED.DBF"));  // the title order
}

TEST_F(ReorganiseCopyTest, RefusesToWriteOverAnOpenTable) {
  OpenAll();
  AddCd(1);
  try {
    SortedCopy(kCdArea, "CD2");
    FAIL() << "no error";
  } catch (const EngineError& e) {
    EXPECT_EQ(e.Code(), kErrTableInUse);
  }
}

}  // namespace
}  // namespace kavelo
