/*
 * Checks how the record pointer moves through a song table and what the buffer and the dEOF and
 * dBOF flags show afterwards. MakeSongs binds song_ to the current area, so GO and SKIP reload
 * song_ along with changing RecNo. WalkForward and WalkBackward turn a whole pass into a list of
 * record numbers, so hidden records and index order show up in one comparison.
 */
#include "engine/navigation.h"

#include <gtest/gtest.h>

#include "engine/editing.h"
#include "engine/engine_error.h"
#include "engine/error_codes.h"
#include "fake_index.h"
#include "platform/cp437.h"
#include "table_fixture.h"

namespace kavelo {
namespace {

using Navigation = TableTest;

TEST_F(Navigation, CharacterFieldsReadBackAtFullWidth) {
  MakeSongs("CD2", {{1, "ABC"}, {2, "Zweiter Titel"}});
  USE("", nullptr, 0);
  USE(Path("cd2"), &song_, sizeof song_);
  EXPECT_EQ(RecCount(), 2);
  EXPECT_EQ(RecNo(), 1);
  EXPECT_EQ(song_.Titel.Str(), "ABC" + std::string(29, ' '));
  EXPECT_EQ(song_.Titel.len, 32);
  EXPECT_EQ(song_.CdNr.Str(), "   12");
  EXPECT_EQ(int32_t{song_.SongNr}, 1);
  GO(2);
  EXPECT_EQ(int32_t{song_.SongNr}, 2);
}

TEST_F(Navigation, PastTheEndIsTheBlankRecord) {
  MakeSongs("CD2", {{1, "A"}, {2, "B"}});
  GO(2);
  // The end is a position of its own, one past the last record: 3 for a table of 2. A further
  // SKIP(1) stays there, and SKIP(-1) leads back to record 2.
  SKIP(1);
  EXPECT_TRUE(dEOF());
  EXPECT_FALSE(dBOF());
  EXPECT_EQ(RecNo(), 3);
  EXPECT_EQ(song_.CdNr.Str(), "     ");
  EXPECT_EQ(song_.Titel.Str(), std::string(32, ' '));
  EXPECT_EQ(int32_t{song_.SongNr}, 0);
  SKIP(1);
  EXPECT_EQ(RecNo(), 3);
  SKIP(-1);
  EXPECT_FALSE(dEOF());
  EXPECT_EQ(RecNo(), 2);
}

TEST_F(Navigation, BeforeTheStartStaysOnTheFirstRecord) {
  MakeSongs("CD2", {{1, "A"}, {2, "B"}, {3, "C"}});
  GO(2);
  SKIP(-5);
  EXPECT_TRUE(dBOF());
  EXPECT_FALSE(dEOF());
  EXPECT_EQ(RecNo(), 1);
  EXPECT_EQ(int32_t{song_.SongNr}, 1);
  // The overshoot of SKIP(-5) is not remembered: counting starts again from record 1, so SKIP(2)
  // lands on 3.
  SKIP(2);
  EXPECT_FALSE(dBOF());
  EXPECT_EQ(RecNo(), 3);
}

TEST_F(Navigation, GoOutsideTheTableIsAnEngineError) {
  MakeSongs("CD2", {{1, "A"}});
  // With one record, 2 is the end position, which SKIP can reach but GO refuses.
  for (int32_t bad : {0, 2, -1}) {
    try {
      GO(bad);
      FAIL() << bad;
    } catch (const EngineError& e) {
      EXPECT_EQ(e.Code(), kErrRecordNumber);
      EXPECT_EQ(e.Text(), "Ungültige Datensatznr. = "_cp + std::to_string(bad) + " in CD2 [GO]");
    }
  }
}

TEST_F(Navigation, GoOnAnEmptyTableIsAnEngineError) {
  MakeSongs("CD2", {});
  EXPECT_TRUE(dEOF());
  EXPECT_TRUE(dBOF());
  EXPECT_EQ(RecNo(), 1);
  EXPECT_THROW(GO(1), EngineError);
}

TEST_F(Navigation, DeletedAndFilteredRecordsArePassedOverBothWays) {
  MakeSongs("CD2", {{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}, {5, "E"}, {6, "F"}});
  Settings().hideDeleted = true;
  GO(1);
  DeleteRec();
  GO(4);
  DeleteRec();
  // The filter reads song_, so a record has to be in the buffer before the filter is asked.
  // Records 1 and 4 are deleted and 6 is filtered out, which leaves 2, 3 and 5.
  SetFilter([this] { return song_.SongNr != 6; });
  EXPECT_EQ(WalkForward(), (std::vector<int32_t>{2, 3, 5}));
  EXPECT_EQ(WalkBackward(), (std::vector<int32_t>{5, 3, 2}));
  GoTop();
  // Record 1 is hidden, so the start is the first visible record: the pointer stays on 2.
  SKIP(-1);
  EXPECT_TRUE(dBOF());
  EXPECT_EQ(RecNo(), 2);
  ClearFilter();
  Settings().hideDeleted = false;
  EXPECT_EQ(WalkForward(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
}

TEST_F(Navigation, NothingVisibleLeavesBothFlags) {
  MakeSongs("CD2", {{1, "A"}, {2, "B"}});
  SetFilter([] { return false; });
  // The unary plus turns both lambdas into plain function pointers, giving the list a single
  // element type.
  for (auto move : {+[] { GoTop(); }, +[] { GoBottom(); }}) {
    move();
    EXPECT_TRUE(dEOF());
    EXPECT_TRUE(dBOF());
    EXPECT_EQ(RecNo(), 3);
  }
}

TEST_F(Navigation, ControllingIndexGivesTheOrder) {
  MakeSongs("CD2", {{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}});
  auto fake = std::make_unique<FakeIndex>(*AreaHost(1));
  // The area takes ownership below; this reference stays usable only while the area keeps the
  // index.
  FakeIndex& index = *fake;
  AreaIndexes(1) = std::move(fake);
  Settings().hideDeleted = true;
  GO(3);
  DeleteRec();
  EXPECT_EQ(WalkForward(), (std::vector<int32_t>{4, 2, 1}));
  EXPECT_EQ(WalkBackward(), (std::vector<int32_t>{1, 2, 4}));
  EXPECT_GT(index.captures, 0);
  int before = index.repositions;
  // A move by record number has to carry the index along, exactly once.
  GO(2);
  EXPECT_EQ(index.repositions, before + 1);
  // Without a controlling index the order is by record number again, with deleted record 3 still
  // hidden.
  index.controlling_ = false;
  EXPECT_EQ(WalkForward(), (std::vector<int32_t>{1, 2, 4}));
}

TEST_F(Navigation, LastUpdateInGermanFormat) {
  MakeSongs("CD2", {{1, "A"}});
  Settings().dateFormat = DateFormat::kGerman;
  DbfDate today = Today();
  char expected[16];
  std::snprintf(expected, sizeof expected, "%02d.%02d.%02d", today.day, today.month,
                today.year % 100);
  EXPECT_EQ(LUpdate(), expected);
}

TEST_F(Navigation, NoTableOpenIsAnEngineError) {
  Select(5);
  try {
    GoTop();
    FAIL();
  } catch (const EngineError& e) {
    EXPECT_EQ(e.Code(), kErrNoTable);
    EXPECT_EQ(e.Text(), "Keine Datei im aktuellen Arbeitsbereich geöffnet [GoTop]"_cp);
  }
  // Area 5 can be selected while empty and fails only on use; 33 and 0 are refused by Select
  // itself.
  EXPECT_THROW(Select(33), EngineError);
  EXPECT_THROW(Select(0), EngineError);
}

}  // namespace
}  // namespace kavelo
