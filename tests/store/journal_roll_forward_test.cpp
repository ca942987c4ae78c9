/*
 * Interrupts number changes at chosen points and checks that RollForwardJournal completes them at
 * the next start, or leaves the catalogue alone when it cannot. A test builds a small catalogue
 * and leaves a journal behind, either by recording a change without beginning it or by making a
 * later journal write fail. Restart then opens the tables before the journal is read, since the
 * change is carried out on open tables. Results are compared by CD and song title, which stay the
 * same while the numbers move.
 */
#include "store/journal_roll_forward.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "engine/engine_error.h"
#include "engine/error_codes.h"
#include "platform/cp437.h"
#include "platform/fault_file_system.h"
#include "song_fixture.h"
#include "store/cd_journal.h"
#include "store/free_number_pool.h"
#include "store/journaled_changes.h"
#include "store/make_room.h"
#include "store/store_state.h"

namespace kavelo {
namespace {

using Numbers = std::map<std::string, int>;

// Fails the rename that would put the journal under its name for the n-th time with a full
// disk, as a stop just before that journal is written leaves the catalogue.
class NthJournalFails : public FaultFileSystem {
 public:
  explicit NthJournalFails(int n) : FaultFileSystem(DefaultFileSystem()), left_(n) {}
  bool Rename(const std::string& from, const std::string& to, int* error) override {
    // Only renames onto the journal's name are counted, and just one fails: with n = 3 the counter
    // goes 2, 1, 0 and the third is refused. Later ones take it below zero and pass.
    if (to == kJournalFileName && --left_ == 0) {
      *error = ENOSPC;
      return false;
    }
    return FaultFileSystem::Rename(from, to, error);
  }

 private:
  int left_;
};

class JournalRollForwardTest : public SongTest {
 protected:
  // Closes the tables and opens them as the program does at start, journal included.
  static std::optional<JournalKind> Restart() {
    CloseAllAreas();
    OpenCdTable(UnfitIndex::kRebuild);
    OpenSongTable(UnfitIndex::kRebuild);
    OpenGadTable(UnfitIndex::kRebuild);
    Select(kCdArea);
    return RollForwardJournal();
  }

  // CD 1 "A" with songs x and y, CD 2 "B" with z; the journal of changing A to 20, its
  // change not begun.
  static void NumberChangeRecorded() {
    AddCd(1, "A");
    AddSong(1, 1, "x");
    AddSong(1, 2, "y");
    AddCd(2, "B");
    AddSong(2, 1, "z");
    RecordNumberChange(1, 1, 20);
  }
};

TEST_F(JournalRollForwardTest, AChangeRecordedButNotBegunIsCarriedOutAndTheJournalRemoved) {
  NumberChangeRecorded();
  EXPECT_EQ(Restart(), JournalKind::kNumberChange);
  EXPECT_FALSE(JournalPresent());
  EXPECT_EQ(CdNumbers(), (Numbers{{"A", 20}, {"B", 2}}));
  EXPECT_EQ(SongCds(), (Numbers{{"x", 20}, {"y", 20}, {"z", 2}}));
  // The songs are also looked up by their new number, so an index still holding the old keys would
  // show here.
  EXPECT_EQ(IndexedSongs(20), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(PoolFirst(), Number(1)) << "the old number is free";
  EXPECT_EQ(Restart(), std::nullopt) << "nothing left to do";
  EXPECT_TRUE(CheckPasses());
}

TEST_F(JournalRollForwardTest, RoomStoppedBetweenTwoBatchesIsCompletedAtStart) {
  StoreGlobals().roomBatchRecords = 2;  // one CD and its song a batch
  for (int nr = 1; nr <= 8; ++nr) {
    AddCd(nr, "A" + std::to_string(nr));
    AddSong(nr, 1, "S" + std::to_string(nr));
  }
  // The new CD shares number 1 with A1 until room is made: A1 to A8 are to move up to 2 to 9, and
  // 9 is free.
  AddCd(1, "Neu");
  // The new CD and its song are named in the request because they already have number 1 and must
  // keep it. Braced values are evaluated from left to right, so RecNo() is read before AddSong
  // adds its record.
  const RoomRequest request{1, 9, RecNo(), {AddSong(1, 2, "Neu-1")}};
  NthJournalFails faults(3);  // the journal, the first batch, then the second batch fails
  SetFileSystem(&faults);
  EXPECT_THROW(MakeRoom(request), EngineError);
  // The default file system has to be back before Restart, so that the remaining batches can be
  // written.
  SetFileSystem(nullptr);
  EXPECT_TRUE(FileExists(kJournalTempName));
  // The run is moved from its upper end: A8 goes to the free 9 first, which frees 8 for A7, so no
  // two CDs of the run share a number on the way.
  EXPECT_EQ(CdNumbers()["A8"], 9) << "the first batch is done";
  EXPECT_EQ(CdNumbers()["A7"], 7) << "the second is not";

  EXPECT_EQ(Restart(), JournalKind::kMakeRoom);
  EXPECT_FALSE(JournalPresent());
  EXPECT_FALSE(FileExists(kJournalTempName));
  Numbers cds{{"Neu", 1}};
  Numbers songs{{"Neu-1", 1}};
  for (int nr = 1; nr <= 8; ++nr) {
    cds["A" + std::to_string(nr)] = nr + 1;
    songs["S" + std::to_string(nr)] = nr + 1;
  }
  EXPECT_EQ(CdNumbers(), cds);
  EXPECT_EQ(SongCds(), songs);
  EXPECT_TRUE(CheckPasses());
}

TEST_F(JournalRollForwardTest, ADamagedJournalIsTheErrorInGermanAndNothingIsLost) {
  NumberChangeRecorded();
  std::string bytes = testing::ReadWholeFile(kJournalFileName);
  // One flipped bit leaves the length as it was, so the damage has to be found from the content.
  bytes[40] ^= 0x20;
  testing::WriteWholeFile(kJournalFileName, bytes);
  try {
    Restart();
    ADD_FAILURE() << "no error";
  } catch (const EngineError& e) {
    EXPECT_EQ(e.Code(), kErrBadTable);
    EXPECT_EQ(e.Text(), DamagedJournalText());
    EXPECT_NE(e.Text().find("beschädigt"_cp), std::string::npos);
    EXPECT_NE(e.Text().find("kavelo-db check"), std::string::npos);
  }
  EXPECT_EQ(testing::ReadWholeFile(kJournalFileName), bytes) << "the file is kept";
  CloseAllAreas();
  // The tables are opened again without applying the journal and must show the numbers from before
  // the change.
  OpenAll();
  EXPECT_EQ(CdNumbers(), (Numbers{{"A", 1}, {"B", 2}}));
  EXPECT_EQ(SongCds(), (Numbers{{"x", 1}, {"y", 1}, {"z", 2}}));
}

TEST_F(JournalRollForwardTest, AWriteProtectedCatalogueNamesTheOpenChangeAndIsReadAsItIs) {
  NumberChangeRecorded();
  const std::string journal = testing::ReadWholeFile(kJournalFileName);
  testing::WriteWholeFile(kJournalTempName, "left over");
  CloseAllAreas();
  FaultFileSystem faults(DefaultFileSystem());
  faults.WriteProtect(true);
  SetFileSystem(&faults);
  // The setting and the write protection are both in place before the tables are opened, as in a
  // start on a protected medium.
  Settings().readOnly = true;
  OpenAll();
  try {
    RollForwardJournal();
    ADD_FAILURE() << "no error";
  } catch (const EngineError& e) {
    EXPECT_EQ(e.Code(), kErrAccessDenied);
    EXPECT_NE(e.Text().find("Nummer einer CD ändern"_cp), std::string::npos) << e.Text();
  }
  EXPECT_EQ(CdNumbers(), (Numbers{{"A", 1}, {"B", 2}})) << "the tables are read as they are";
  EXPECT_EQ(SongCds(), (Numbers{{"x", 1}, {"y", 1}, {"z", 2}}));
  // The standard library's rename goes past the fault file system and so works despite the
  // protection. With the journal out of the way, only the left-over file remains to be judged, and
  // it may not be deleted here.
  std::filesystem::rename(kJournalFileName, "KEPT.JNL");
  EXPECT_EQ(RollForwardJournal(), std::nullopt) << "the file beside stays too";
  std::filesystem::rename("KEPT.JNL", kJournalFileName);
  // The tables are closed while the file system they were opened through is still set; it is a
  // local object and must not stay set after the test.
  CloseAllAreas();
  SetFileSystem(nullptr);
  Settings().readOnly = false;
  EXPECT_EQ(testing::ReadWholeFile(kJournalFileName), journal);
  EXPECT_TRUE(FileExists(kJournalTempName));
}

TEST_F(JournalRollForwardTest, AFileLeftBesideWithoutAJournalIsRemoved) {
  AddCd(1, "A");
  // A file that did not get the journal's name records no change to complete, so its content is
  // discarded and the CD keeps its number.
  testing::WriteWholeFile(kJournalTempName, "cut short");
  EXPECT_EQ(Restart(), std::nullopt);
  EXPECT_FALSE(FileExists(kJournalTempName));
  EXPECT_EQ(CdNumbers(), (Numbers{{"A", 1}}));
}

}  // namespace
}  // namespace kavelo
