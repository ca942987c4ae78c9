// Index_On, IndexOnSingle and REINDEX on real tables in work areas: the checks of the name,
// the file built and left closed, and REINDEX keeping slots, options and order.

#include "engine/index_on.h"

#include <gtest/gtest.h>

#include "engine/editing.h"
#include "engine/engine_error.h"
#include "engine/engine_settings.h"
#include "engine/ind_check.h"
#include "engine/index_build.h"
#include "engine/index_key.h"
#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "index_fixture.h"
#include "platform/cp437.h"
#include "platform/file_system.h"

namespace kavelo {
namespace {

using IndexOn = IndexTest;

// Sorted by title the records are Abba (2), Beat (3), Cats (1), and the middle key becomes the
// root in node 1. The header's first and last records are the ends of the key order, here 2 and 1,
// not the ends of the table.
TEST_F(IndexOn, BuildsTheFileAndLeavesItClosed) {
  MakeSongs("CD2", {{1, "Cats"}, {2, "Abba"}, {3, "Beat"}});
  Index_On(TitleKey(), "t nocache");
  // Index_On by itself fills no slot; the Set_Index_To further down does that.
  EXPECT_EQ(Slots().Slot(1), nullptr);
  ind::Header h = HeaderOf("T.IND");
  EXPECT_EQ(h.firstRecNo, 2);
  EXPECT_EQ(h.lastRecNo, 1);
  EXPECT_EQ(h.recordCount, 3);
  // The fields are record, node, right, left, parent and key: Beat has node 3 (Cats) to its right
  // and node 2 (Abba) to its left. A link of 0 means there is no such node.
  EXPECT_TRUE(NodeOf("T.IND", 1) == (ind::Node{3, 1, 3, 2, 0, "Beat"}));
  EXPECT_TRUE(NodeOf("T.IND", 2) == (ind::Node{2, 2, 0, 0, 1, "Abba"}));
  EXPECT_TRUE(NodeOf("T.IND", 3) == (ind::Node{1, 3, 0, 0, 1, "Cats"}));
  Set_Index_To(TitleKey(), "T NOCACHE", 1);
  // Opening in slot 1 moves the table to the first key, Abba in record 2.
  EXPECT_EQ(RecNo(), 2);
}

TEST_F(IndexOn, RefusesEmptyNameMissingTableAndOpenFile) {
  EngineError noTable = ErrorOf([&] { Index_On(TitleKey(), "t"); });
  EXPECT_EQ(noTable.Code(), 215);
  EXPECT_EQ(noTable.Text(), "Datei nicht geöffnet beim Indexversuch von "_cp +
                                ParseIndexName("t").path + ". [Index_On/MakeIndex]");

  MakeSongs("CD2", {{1, "Abba"}, {2, "Beat"}});
  EngineError noName = ErrorOf([&] { Index_On(TitleKey(), "   "); });
  EXPECT_EQ(noName.Code(), 220);
  EXPECT_EQ(noName.Text(), "Kein Indexdatei_Name. [Index_On/MakeIndex]");

  Index_On(TitleKey(), "t");
  Set_Index_To(TitleKey(), "t nocache", 1);
  std::string before = Bytes("T.IND");
  SetCurrentArea(2);
  MakeSongs("OTHER", {{1, "Zorn"}});
  // Area 1 still holds this file, and "T" and "t" give the same path. The build from area 2 must
  // be refused before it writes, or the open index would lose its nodes; the byte comparison below
  // checks that.
  EngineError open = ErrorOf([&] { Index_On(TitleKey(), "T"); });
  EXPECT_EQ(open.Code(), 214);
  EXPECT_EQ(open.Text(), ParseIndexName("t").path + "  [MakeIndex/INDEX_ON]");
  EXPECT_EQ(Bytes("T.IND"), before);
  SetCurrentArea(1);
}

// Both open indexes have to go, although only one new file is built, and the new one is left open
// in slot 1 with the options from its name.
TEST_F(IndexOn, IndexOnSingleReplacesAllIndexesByOne) {
  MakeSongs("CD2", {{1, "Beat"}, {2, "Abba"}});
  Index_On(TitleKey(), "t");
  Set_Index_To(TitleKey(), "t nocache", 1);
  Index_On(CdKey(), "c");
  Set_Index_To(CdKey(), "c nocache", 2);
  IndexOnSingle(TitleKey(4), "n descending");
  ASSERT_NE(Slots().Slot(1), nullptr);
  EXPECT_EQ(Slots().Slot(1)->fileName, ParseIndexName("n").path);
  EXPECT_TRUE(Slots().Slot(1)->descending);
  EXPECT_EQ(Slots().Slot(2), nullptr);
  EXPECT_EQ(CurrentOrder(), 1);
  EXPECT_EQ(RecNo(), 1);  // "Beat" comes first in descending order
}

// REINDEX one file after the other (the console texts on) and side by side.
class IndexReindex : public IndexTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    IndexTest::SetUp();
    Settings().consoleProgress = !GetParam();
  }
};

TEST_P(IndexReindex, ReindexAfterAppendsGivesTheBalancedTreeInTheSameSlotsAndOrder) {
  EXPECT_EQ(BuildsSideBySide(2, 9), GetParam());
  MakeSongs("CD2", {{1, "Mama"}, {2, "Nena"}});
  Index_On(TitleKey(), "t");
  Set_Index_To(TitleKey(), "t nocache", 1);
  Index_On(CdKey(), "c descending");
  Set_Index_To(CdKey(), "c nocache descending", 2);
  SET_ORDER_TO(2);
  AppendTitles({"Abba", "Beat", "Cats", "Dido", "Elan", "Fame", "Gold"});
  EXPECT_EQ(NodeOf("T.IND", 1).leftNode, 3);  // the appended keys hang below the old nodes

  REINDEX();
  EXPECT_EQ(CurrentOrder(), 2);
  ASSERT_NE(Slots().Slot(1), nullptr);
  ASSERT_NE(Slots().Slot(2), nullptr);
  EXPECT_EQ(Slots().Slot(1)->fileName, ParseIndexName("c").path);
  EXPECT_EQ(Slots().Slot(2)->fileName, ParseIndexName("t").path);
  EXPECT_TRUE(Slots().Slot(1)->noCache);
  EXPECT_TRUE(Slots().Slot(1)->descending);
  EXPECT_TRUE(Slots().Slot(2)->noCache);
  EXPECT_FALSE(Slots().Slot(2)->descending);
  std::string rebuilt = Bytes("T.IND");
  std::string rebuiltDescending = Bytes("C.IND");

  // The same bytes as a fresh build over the table: the balanced tree with "Elan" (record 7)
  // at the root of nine keys.
  CloseAllAreas();
  USE(Path("CD2"), &song_, sizeof song_);
  Index_On(TitleKey(), "fresh");
  EXPECT_EQ(rebuilt, Bytes("FRESH.IND"));
  Index_On(CdKey(), "fresh2 descending");
  EXPECT_EQ(rebuiltDescending, Bytes("FRESH2.IND"));
  EXPECT_EQ(NodeOf("FRESH.IND", 1).key, "Elan");
  IndCheckReport report = CheckIndFile(ParseIndexName("fresh").path, 9, nullptr);
  EXPECT_TRUE(report.Sound());
}

// The second slot's key gives another length at a record: its file is gone and its slot
// closed, the first slot holds the rebuilt file, the order stays.
TEST_P(IndexReindex, AFailedBuildLeavesItsSlotClosedAndTheOthersOpen) {
  MakeSongs("CD2", {{1, "Mama"}, {2, "Nena"}, {3, "Abba"}, {4, "Beat"}});
  KeyFunction failing = [this] { return RecNo() == 2 ? std::string("x") : song_.CdNr.Str(); };
  Index_On(TitleKey(), "t");
  Set_Index_To(TitleKey(), "t nocache", 1);
  Index_On(CdKey(), "c");
  Set_Index_To(failing, "c nocache", 2);
  EXPECT_EQ(ErrorOf([] { REINDEX(); }).Code(), 216);
  ASSERT_NE(Slots().Slot(1), nullptr);
  EXPECT_EQ(Slots().Slot(1)->fileName, ParseIndexName("t").path);
  EXPECT_EQ(Slots().Slot(2), nullptr);
  EXPECT_FALSE(Files().Exists(ParseIndexName("c").path));
  EXPECT_EQ(CurrentOrder(), 1);
  IndCheckReport report = CheckIndFile(ParseIndexName("t").path, 4, nullptr);
  EXPECT_TRUE(report.Sound());
}

INSTANTIATE_TEST_SUITE_P(OneAfterTheOtherAndSideBySide, IndexReindex, ::testing::Bool());

// The table is checked before the indexes: 215 without a table, 221 with a table but no open
// index.
TEST_F(IndexOn, ReindexWithoutTableOrIndex) {
  EXPECT_EQ(ErrorOf([] { REINDEX(); }).Code(), 215);
  MakeSongs("CD2", {{1, "Abba"}});
  EngineError none = ErrorOf([] { REINDEX(); });
  EXPECT_EQ(none.Code(), 221);
  EXPECT_EQ(none.Text(),
            "Keine Indexdatei geöfnnet mit "_cp + AreaHost(1)->TableName() + " [REINDEX]");
}

}  // namespace
}  // namespace kavelo
