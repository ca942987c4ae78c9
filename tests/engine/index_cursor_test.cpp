// The index cursor walks the keys in the order SKIP does and Seek stands where FIND does: on
// trees grown in random order (equal keys among them), as a list to the right (ascending
// appends) and as a list to the left deeper than its stack (descending appends), with the
// default block pool and with one of two tiny blocks; and a tree with a circle in its links or
// a key of a record the table lacks is reported as damaged.

#include "engine/index_cursor.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/editing.h"
#include "engine/index_block_cache.h"
#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "index_fixture.h"
#include "platform/cp437.h"

namespace kavelo {
namespace {

enum class Growth { kRandom, kAscending, kDescending };

class IndexCursorTest : public IndexTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    IndexTest::SetUp();
    if (GetParam()) {
      IndexBlockCache::Shared().Configure(2 * IndexBlockCache::kMinBlockBytes,
                                          IndexBlockCache::kMinBlockBytes);
    }
  }
  void TearDown() override {
    IndexTest::TearDown();
    IndexBlockCache::Shared().Configure(IndexBlockCache::kDefaultBytes);
  }

  // A table of count songs whose titles (the key: their first four characters) grow as said,
  // indexed by title.
  void Grow(Growth growth, int count) {
    MakeSongs("CD2", {});
    WriteEmptyInd("T.IND", 4);
    Set_Index_To(TitleKey(), "t nocache", 1);
    std::mt19937 random(7);
    for (int i = 0; i < count; ++i) {
      const int at = growth == Growth::kAscending    ? i
                     : growth == Growth::kDescending ? count - i
                                                     : static_cast<int>(random() % 300);
      std::string title = std::to_string(1000 + at);
      SetSong(i + 1, "    1", "P", title);
      Append();
    }
  }

  // The record numbers SKIP passes from where the table stands to its end.
  static std::vector<int32_t> SkipFromHere() {
    std::vector<int32_t> order;
    for (; !dEOF(); SKIP(1)) order.push_back(RecNo());
    return order;
  }
  static std::vector<int32_t> CursorFromHere(IndexCursor& cursor, bool on) {
    std::vector<int32_t> order;
    for (; on; on = cursor.Next()) order.push_back(cursor.RecNo());
    return order;
  }
  const IndexState& Index() { return *Slots().Slot(1); }
};

TEST_P(IndexCursorTest, WalksAndSeeksAsSkipAndFindDo) {
  for (Growth growth : {Growth::kRandom, Growth::kAscending, Growth::kDescending}) {
    SCOPED_TRACE(static_cast<int>(growth));
    Grow(growth, 400);
    IndexCursor cursor(Index(), RecCount());
    GoTop();
    const std::vector<int32_t> skipped = SkipFromHere();
    ASSERT_EQ(skipped.size(), 400u);
    EXPECT_EQ(CursorFromHere(cursor, cursor.First()), skipped);
    for (const std::string prefix : {"1", "10", "1000", "1150", "1299", "12", "0", "2", "1400"}) {
      SCOPED_TRACE(prefix);
      const bool on = cursor.Seek(prefix);
      FIND(prefix);
      if (IndexFound()) {
        ASSERT_TRUE(on);
        EXPECT_EQ(cursor.Key().substr(0, prefix.size()), prefix);
        EXPECT_EQ(CursorFromHere(cursor, on), SkipFromHere());
      } else {
        EXPECT_TRUE(!on || cursor.Key().substr(0, prefix.size()) != prefix);
      }
    }
    CloseAllAreas();
  }
}

INSTANTIATE_TEST_SUITE_P(Pools, IndexCursorTest, ::testing::Bool());

using IndexCursorDamage = IndexTest;

TEST_F(IndexCursorDamage, ACircleOrAKeyOutsideTheTableIsADamagedTree) {
  const struct {
    const char* what;
    std::vector<ind::Node> nodes;
    std::string text;
  } cases[] = {
      // The last node names the root as its right child.
      {"circle", {{1, 1, 2, 0, 0, "Aaa "}, {2, 2, 1, 0, 1, "Bbb "}}, "Kreis im Baum"},
      {"record", {{1, 1, 2, 0, 0, "Aaa "}, {5, 2, 0, 0, 1, "Bbb "}}, "Datensatznummer 5"},
  };
  for (const auto& c : cases) {
    MakeSongs("CD2", {{1, "Aaa"}, {2, "Bbb"}});
    WriteInd("T.IND", TwoRecordHeader(4), c.nodes);
    Set_Index_To(TitleKey(), "t nocache", 1);
    IndexCursor cursor(*Slots().Slot(1), RecCount());
    const EngineError e = ErrorOf([&] {
      for (bool on = cursor.First(); on; on = cursor.Next()) {
      }
    });
    EXPECT_EQ(e.Code(), kErrBadIndex) << c.what;
    EXPECT_NE(Cp437ToUtf8(e.Text()).find(c.text), std::string::npos) << c.what << ": " << e.Text();
    CloseAllAreas();
  }
}

}  // namespace
}  // namespace kavelo
