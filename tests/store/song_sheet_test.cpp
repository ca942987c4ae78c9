/*
 * Exercises the sheet of song rows that stands between a CD's dialog and the song table. A test
 * leaves a CD in the shared buffer and builds a SongSheet from it, with true for a new CD and
 * false for a stored one; rows then go in through Store or Propose, and a refusal comes back as a
 * SongRefusal value. Finish settles the CD's song count and total time in that same buffer.
 * Results are read back from rows, tables and indexes, so the helpers return to the CD area after
 * visiting the songs.
 */
#include "store/song_sheet.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/index_slots.h"
#include "engine/work_area_registry.h"
#include "platform/cp437.h"
#include "song_fixture.h"

namespace kavelo {
namespace {

class SongSheetTest : public SongTest {
 protected:
  // A CD with number nr, count songs announced and the performer "Band"; it stays current.
  static void CdWithCount(int nr, int count, const std::string& dauer = "") {
    AddCd(nr, "CD", "Band");
    Buffers().Cd.AnzahlTitel = count;
    Buffers().Cd.Dauer = dauer;
    // AddCd has already appended the record without these two fields; REPLACE writes them into it,
    // so a later GO(1) reads them back.
    REPLACE();
  }

  static SongRow Row(const std::string& nr, const std::string& titel,
                     const std::string& dauer = "") {
    // The record number is 0 even for a row that is already stored: the sheet has to know by the
    // row's index which record to rewrite.
    return SongRow{0, nr, titel, "Band", dauer};
  }

  // Counts records marked as deleted too, so a removal leaves the result unchanged and an extra
  // append shows up.
  static int SongCount() {
    Select(kSongArea);
    int32_t count = RecCount();
    Select(kCdArea);
    return count;
  }
};

TEST_F(SongSheetTest, NewCdStartsWithNumberedRowsAndTheCdsPerformer) {
  CdWithCount(7, 3);
  SongSheet sheet(Buffers().Cd, true);
  ASSERT_EQ(sheet.Rows().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(sheet.Rows()[i], (SongRow{0, std::to_string(i + 1), "", "Band", ""}));
  }
}

// Songs stored before (by an older program, or twice under one number) that the dialog would
// refuse: passing over such a row unchanged stores nothing and refuses nothing; a change to
// it is checked.
TEST_F(SongSheetTest, StoredSongsPassUnchangedEvenWhereTheDialogWouldRefuseThem) {
  CdWithCount(7, 3);
  AddSong(7, 1, "Eins");
  AddSong(7, 1, "Auch Eins");
  const int32_t old = AddSong(7, 2, "Alt");
  Select(kSongArea);
  GO(old);
  // Written through the buffer, past the sheet's checks: the dot makes it a duration that Store
  // refuses.
  Buffers().Song.Dauer = " 3.45";
  REPLACE();
  Select(kCdArea);
  GO(1);
  SongSheet sheet(Buffers().Cd, false);
  ASSERT_EQ(sheet.Rows().size(), 3u);
  // Rows 0 and 1 share song number 1 and row 2 holds " 3.45"; checking any of them would give a
  // refusal.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(sheet.Store(i, sheet.Rows()[i]), SongRefusal::kNone) << i;
  }
  // Only the title changes, yet the whole row is now checked, so the old duration is what stops
  // it.
  SongRow changed = sheet.Rows()[2];
  changed.titel = "Neu";
  EXPECT_EQ(sheet.Store(2, changed), SongRefusal::kDuration);
  changed.dauer = "3:45";
  EXPECT_EQ(sheet.Store(2, changed), SongRefusal::kNone);
}

TEST_F(SongSheetTest, ChangedCdShowsItsSongsInNumberOrderThenEmptyRows) {
  CdWithCount(7, 4);
  AddSong(7, 2, "Zwei");
  AddSong(8, 1, "Fremd");
  AddSong(7, 1, "Eins");
  Select(kCdArea);
  GO(1);
  SongSheet sheet(Buffers().Cd, false);
  ASSERT_EQ(sheet.Rows().size(), 4u);
  EXPECT_EQ(sheet.Rows()[0].titel, "Eins");
  // Appended third, after "Zwei" (record 1) and the other CD's "Fremd" (record 2), but first by
  // song number.
  EXPECT_EQ(sheet.Rows()[0].recNo, 3);
  EXPECT_EQ(sheet.Rows()[1].titel, "Zwei");
  EXPECT_EQ(sheet.Rows()[2], (SongRow{0, "3", "", "Band", ""}));
  EXPECT_EQ(sheet.Rows()[3].nr, "4");
}

TEST_F(SongSheetTest, RefusesBadNumbersAndDurationsAndWritesNothing) {
  CdWithCount(7, 2);
  SongSheet sheet(Buffers().Cd, true);
  // Takes number 1, so that the same number in row 1 is refused below as taken.
  ASSERT_EQ(sheet.Store(0, Row("1", "Erster")), SongRefusal::kNone);
  const struct {
    SongRow fields;
    SongRefusal refusal;
  } cases[] = {
      {Row("", "Titel"), SongRefusal::kNumberMissing},
      {Row("0", "Titel"), SongRefusal::kNumberRange},
      {Row("1000", "Titel"), SongRefusal::kNumberRange},
      {Row("1x", "Titel"), SongRefusal::kNumberRange},
      {Row("1", "Titel"), SongRefusal::kNumberTaken},
      {Row("2", "Titel", "7:75"), SongRefusal::kDuration},
      {Row("2", "Titel", "345"), SongRefusal::kDuration},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sheet.Store(1, c.fields), c.refusal) << c.fields.nr << " " << c.fields.dauer;
    EXPECT_FALSE(SongRefusalText(c.refusal).empty());
  }
  EXPECT_EQ(SongCount(), 1);
  // Without a title the row is passed over before its duration is checked; 7:75 was refused above
  // only because a title stood beside it.
  EXPECT_EQ(sheet.Store(1, Row("2", "", "7:75")), SongRefusal::kNone) << "an empty row is left";
  EXPECT_EQ(SongCount(), 1);
  EXPECT_EQ(CurrentArea(), kCdArea);
}

// A removed song's record is marked (nothing else is written); the other songs keep their
// record numbers.
TEST_F(SongSheetTest, StoresReplacesAndRemovesByMarkingTheSong) {
  CdWithCount(7, 3);
  SongSheet sheet(Buffers().Cd, true);
  ASSERT_EQ(sheet.Store(0, Row("1", "Eins", "3:45")), SongRefusal::kNone);
  ASSERT_EQ(sheet.Store(1, Row("2", "Zwei", "4:15")), SongRefusal::kNone);
  ASSERT_EQ(sheet.Store(2, Row("3", "Drei", "0:30")), SongRefusal::kNone);
  EXPECT_EQ(SongCount(), 3);
  ASSERT_EQ(sheet.Store(1, Row("2", "Zwo", "4:15")), SongRefusal::kNone);
  EXPECT_EQ(SongCount(), 3) << "a stored song is rewritten in place";
  // The row is already stored, so an empty title marks its record instead of just being passed
  // over.
  ASSERT_EQ(sheet.Store(0, Row("1", "")), SongRefusal::kNone) << "a cleared title removes";
  std::vector<int32_t> stored = sheet.Finish();
  EXPECT_EQ(SongCount(), 3);
  // Finish gives the record numbers of the songs that remain; record 1 is marked and left out.
  EXPECT_EQ(stored, (std::vector<int32_t>{2, 3}));
  Select(kSongArea);
  GO(1);
  EXPECT_TRUE(Buffers().Song.Deleted);
  Select(kCdArea);
  EXPECT_EQ(SongCds(), (std::map<std::string, int>{{"Zwo", 7}, {"Drei", 7}}));
  EXPECT_EQ(IndexedSongs(7), (std::vector<std::string>{"Zwo", "Drei"}));
  // The CD had no total, so it is summed from the remaining songs: 4:15 + 0:30 = 4:45, without the
  // 3:45 of the removed one.
  EXPECT_EQ(RTrim(Buffers().Cd.Dauer.View()), "04:45");
  EXPECT_TRUE(CheckPasses());
}

// The songs of a read disc: proposed into the rows, none written until the waiting rows are
// stored; a row the tables refuse is named and the others are stored.
TEST_F(SongSheetTest, ProposedSongsWaitUntilTheyAreStoredTogether) {
  CdWithCount(7, 3);
  SongSheet sheet(Buffers().Cd, true);
  // Four songs for three announced rows: "Vier" is dropped, and the empty numbers are filled in
  // from the row positions.
  sheet.Propose({{0, "", "Eins", "Gast", "3:45"},
                 {0, "", "Zwei", "Band", "4:15"},
                 {0, "", "Drei", "Band", "9:99"},
                 {0, "", "Vier", "Band", "1:00"}});
  ASSERT_EQ(sheet.Rows().size(), 3u) << "the CD's count holds";
  EXPECT_EQ(sheet.Rows()[0], (SongRow{0, "1", "Eins", "Gast", "3:45"}));
  EXPECT_EQ(SongCount(), 0) << "nothing stored by the proposal";
  EXPECT_EQ(sheet.StoreWaiting(), 2u) << "9:99 is no duration";
  EXPECT_EQ(SongCount(), 2);
  ASSERT_EQ(sheet.Store(2, Row("3", "Drei", "0:59")), SongRefusal::kNone);
  // Nothing is refused any more, and the result equals the number of rows; the earlier 2 is also
  // the index of the refused third row.
  EXPECT_EQ(sheet.StoreWaiting(), 3u);
  sheet.Finish();
  EXPECT_EQ(IndexedSongs(7), (std::vector<std::string>{"Eins", "Zwei", "Drei"}));
  EXPECT_TRUE(CheckPasses());
}

TEST_F(SongSheetTest, CountFollowsMoreSongsAndAFewerStayAsTyped) {
  CdWithCount(7, 1, "60:00");
  {
    SongSheet sheet(Buffers().Cd, true);
    ASSERT_EQ(sheet.Store(0, Row("1", "Eins", "3:00")), SongRefusal::kNone);
    std::size_t added = sheet.AddRow();
    EXPECT_EQ(sheet.Rows()[added].nr, "2");
    ASSERT_EQ(sheet.Store(added, Row("2", "Zwei")), SongRefusal::kNone);
    sheet.Finish();
  }
  // The second song raised the count from 1 to 2; the CD below announces 12 and keeps that with
  // one song stored.
  EXPECT_EQ(int32_t{Buffers().Cd.AnzahlTitel}, 2);
  EXPECT_EQ(RTrim(Buffers().Cd.Dauer.View()), "60:00") << "a typed total stays";
  CdWithCount(8, 12);
  SongSheet sheet(Buffers().Cd, true);
  ASSERT_EQ(sheet.Store(0, Row("1", "Eins", "3:00")), SongRefusal::kNone);
  sheet.Finish();
  EXPECT_EQ(int32_t{Buffers().Cd.AnzahlTitel}, 12);
  // This CD's total was blank, so the sum of its songs fills it, unlike the typed 60:00.
  EXPECT_EQ(RTrim(Buffers().Cd.Dauer.View()), "03:00");
}

TEST_F(SongSheetTest, RemovingARowRemovesItsSong) {
  CdWithCount(7, 2);
  SongSheet sheet(Buffers().Cd, true);
  ASSERT_EQ(sheet.Store(0, Row("1", "Eins")), SongRefusal::kNone);
  sheet.RemoveRow(0);
  EXPECT_EQ(sheet.Rows().size(), 1u);
  // The removed song's record is still in the table but marked, so it is neither returned here nor
  // listed by SongCds.
  EXPECT_TRUE(sheet.Finish().empty());
  EXPECT_TRUE(IndexedSongs(7).empty());
  EXPECT_TRUE(SongCds().empty());
}

TEST_F(SongSheetTest, AConfirmedSongSurvivesAKill) {
  CdWithCount(7, 2);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SongSheet sheet(Buffers().Cd, true);
    // The child stops right after this call, without Finish or closing the tables, so whatever
    // survives must have been written by Store itself.
    sheet.Store(0, Row("1", "Überlebt"_cp, "3:45"));
    char done = 1;
    (void)!::write(ready[1], &done, 1);
    ::pause();
    ::_exit(0);
  }
  ::close(ready[1]);
  char done = 0;
  // Blocks until the child's byte arrives. The parent has closed its own write end, so a child
  // that dies early ends the read with 0 instead of hanging the test.
  const bool confirmed = ::read(ready[0], &done, 1) == 1;
  ::kill(child, SIGKILL);
  // The child is killed and reaped before confirmed is tested, so a failure there leaves no paused
  // process behind.
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ::close(ready[0]);
  ASSERT_TRUE(confirmed) << "the child ended before it confirmed the song";
  // This process still holds the files open from before the fork; start from the disk.
  for (int area = 1; area <= kMaxAreas; ++area) AreaIndexes(area).reset();
  // Closes and reopens the tables around the check, so the search below works on what the files
  // hold.
  EXPECT_TRUE(CheckPasses());
  EXPECT_EQ(IndexedSongs(7), std::vector<std::string>{"Überlebt"_cp});
}

}  // namespace
}  // namespace kavelo
