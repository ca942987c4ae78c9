/*
 * Changes small tables through the record buffer song_ and checks the buffer, the record position
 * and what a reopened file gives back. Assigning to song_ alone changes only memory; REPLACE or
 * Append has to follow. Two tests hang a FakeIndex on area 1 to see which calls the table side
 * passes on to its indexes.
 */
#include "engine/editing.h"

#include <gtest/gtest.h>

#include "engine/engine_error.h"
#include "engine/error_codes.h"
#include "engine/navigation.h"
#include "fake_index.h"
#include "table_fixture.h"

namespace kavelo {
namespace {

using Editing = TableTest;

TEST_F(Editing, ReplaceWritesTheBufferPadded) {
  MakeSongs("CD2", {{1, "A"}, {2, "B"}});
  GO(2);
  song_.Titel = "Neu";
  song_.SongNr = 42;
  REPLACE();
  // The assignment left a length of 3; REPLACE brings the buffer itself to the full 32 characters.
  EXPECT_EQ(song_.Titel.len, 32);
  // Opening again makes the following values come from the file.
  USE(Path("CD2"), &song_, sizeof song_);
  GO(2);
  EXPECT_EQ(song_.Titel.Str(), "Neu" + std::string(29, ' '));
  EXPECT_EQ(int32_t{song_.SongNr}, 42);
  GO(1);
  EXPECT_EQ(song_.Titel.Str(), "A" + std::string(31, ' '));
}

TEST_F(Editing, ReplaceAtTheEndIsAnEngineError) {
  MakeSongs("CD2", {{1, "A"}});
  SKIP(1);
  EXPECT_THROW(REPLACE(), EngineError);
}

TEST_F(Editing, AppendMakesTheNewRecordCurrent) {
  MakeSongs("CD2", {{1, "A"}});
  SetSong(7, "    3", "X", "Sieben");
  Append();
  EXPECT_EQ(RecNo(), 2);
  EXPECT_EQ(RecCount(), 2);
  EXPECT_FALSE(dEOF());
  EXPECT_EQ(song_.Interpret.len, 30);
}

TEST_F(Editing, ClearRecordBlanksTheBuffer) {
  MakeSongs("CD2", {{1, "A"}});
  ClearRecord();
  EXPECT_EQ(song_.Titel.Str(), std::string(32, ' '));
  EXPECT_EQ(int32_t{song_.SongNr}, 0);
  EXPECT_EQ(RecNo(), 1);
}

TEST_F(Editing, PackRemovesMarkedRecordsAndRebuildsIndexes) {
  MakeSongs("CD2", {{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}});
  auto fake = std::make_unique<FakeIndex>(*AreaHost(1));
  // The area takes over ownership in the next line, so this reference is valid only until the
  // index is reset or the area is closed.
  FakeIndex& index = *fake;
  AreaIndexes(1) = std::move(fake);
  GO(1);
  DeleteRec();
  GO(3);
  DeleteRec();
  Pack();
  EXPECT_EQ(RecCount(), 2);
  EXPECT_EQ(index.reindexes, 1);
  // Without a controlling index, GoTop and SKIP follow record order; the fake's descending order
  // would start at song 4.
  index.controlling_ = false;
  GoTop();
  EXPECT_EQ(int32_t{song_.SongNr}, 2);
  EXPECT_FALSE(song_.Deleted);
  SKIP(1);
  EXPECT_EQ(int32_t{song_.SongNr}, 4);
  SKIP(1);
  EXPECT_TRUE(dEOF());
  AreaIndexes(1).reset();
  USE(Path("CD2"), &song_, sizeof song_);
  EXPECT_EQ(RecCount(), 2);
}

TEST_F(Editing, IndexesFollowEveryChange) {
  MakeSongs("CD2", {{1, "A"}});
  auto fake = std::make_unique<FakeIndex>(*AreaHost(1));
  FakeIndex& index = *fake;
  AreaIndexes(1) = std::move(fake);
  Settings().writeThrough = true;
  SetSong(2, "   12", "P", "B");
  Append();
  EXPECT_EQ(index.appends, 1);
  REPLACE();
  EXPECT_EQ(index.replaces, 1);
  // One flush for Append and one for REPLACE, as write-through is on.
  EXPECT_EQ(index.flushes, 2);
  int closes = 0;
  // Closing the area destroys the fake, so its own counter could not be read afterwards.
  index.closeCounter = &closes;
  CloseDbf();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(AreaIndexes(1), nullptr);
}

}  // namespace
}  // namespace kavelo
