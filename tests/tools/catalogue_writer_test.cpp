// Storing imported CDs: numbers from the pool, then the next unused one, the pool kept in
// step, and a CD that fails while its songs are written taken out again whole.

#include "tools/kavelo-db/catalogue_writer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/commit_file.h"
#include "engine/engine_error.h"
#include "engine/ind_check.h"
#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "platform/fault_file_system.h"
#include "store/free_number_pool.h"
#include "store/store_fixture.h"

namespace kavelo {
namespace {

// Builds CDs, stores them through a writer and counts the records of the open tables. The tests
// with write faults install the faulty file system before OpenAll, so that the tables are opened
// through it.
class CatalogueWriterTest : public StoreTest {
 protected:
  // nr 0 means the CD brings no number and the writer picks one. The songs are numbered from 1 and
  // titled "Lied 1", "Lied 2" and so on.
  static PreparedCd Cd(const std::string& titel, int songs, int nr = 0) {
    PreparedCd cd;
    cd.nr = nr;
    cd.titel = titel;
    cd.art = "C";
    cd.anzahlTitel = songs;
    for (int s = 1; s <= songs; ++s)
      cd.songs.push_back({s, "P", "Lied " + std::to_string(s), "1:00"});
    return cd;
  }
  // For CDs that must be stored: a reason in why fails the test. A test that expects an exception
  // calls writer.Store itself.
  static int Store(CatalogueWriter& writer, const PreparedCd& cd, std::string* note = nullptr) {
    std::string why, ignored;
    int nr = writer.Store(cd, &why, note != nullptr ? note : &ignored);
    EXPECT_TRUE(why.empty()) << why;
    return nr;
  }
  static int32_t Count(int area) { return AreaTable(area)->RecCount(); }
};

TEST_F(CatalogueWriterTest, NumbersComeFromThePoolThenAfterTheLastAndNeverTwice) {
  OpenAll();
  CatalogueWriter writer(false);
  EXPECT_EQ(Store(writer, Cd("Eins", 2)), 1);
  EXPECT_EQ(Store(writer, Cd("Zwei", 1)), 2);
  EXPECT_EQ(Store(writer, Cd("Fünf", 1, 5)), 5);  // a number of its own (from a CSV file)
  PoolAdd(Number(3));
  // The dry writer names the number the CD would get but leaves it in the pool, so the real writer
  // is given 3 again below.
  CatalogueWriter dry(true);
  EXPECT_EQ(Store(dry, Cd("Drei", 1)), 3);
  EXPECT_EQ(PoolFirst(), Number(3));  // the dry run changed nothing
  EXPECT_EQ(Store(writer, Cd("Drei", 1)), 3);
  // "0" is what an empty pool answers.
  EXPECT_EQ(PoolFirst(), "0");
  EXPECT_EQ(Store(writer, Cd("Vier", 1)), 6);  // 4 records: 5 would be next, but CD 5 has it
  std::string note;
  // 5 is taken. With 5 records 6 would be next, but "Vier" has it, so the CD gets 7 and the note
  // says so.
  EXPECT_EQ(Store(writer, Cd("Noch eine Fünf", 1, 5), &note), 7);
  EXPECT_NE(note.find("die Nummer 5 hat schon eine CD; diese bekommt 7"), std::string::npos)
      << note;
  EXPECT_EQ(Count(kCdArea), 6);
  // 2 songs of "Eins" and one of each of the other five CDs; the dry run added none.
  EXPECT_EQ(Count(kSongArea), 7);
  Select(kSongArea);
  FIND(Number(1));
  EXPECT_TRUE(IndexFound());
  EXPECT_EQ(Buffers().Song.Titel.View().substr(0, 6), "Lied 1");
}

TEST_F(CatalogueWriterTest, ACdThatFailsWhileItsSongsAreWrittenIsTakenOutWhole) {
  FaultFileSystem faults(DefaultFileSystem());
  // Only writes to the song table fail, so the CD's own record is already written when the error
  // comes and has to be taken back.
  faults.OnlyPathsContaining("CD2.DBF");
  SetFileSystem(&faults);
  OpenAll();
  CatalogueWriter writer(false);
  ASSERT_EQ(Store(writer, Cd("Ganz", 2)), 1);
  faults.FailWriteNumber(2);  // the song table fails after the first song of the next CD
  std::string why, note;
  EXPECT_THROW(writer.Store(Cd("Halb", 3), &why, &note), EngineError);
  faults.Heal();
  EXPECT_EQ(Count(kCdArea), 1);
  EXPECT_EQ(Count(kSongArea), 2);
  // Closed while the faulty file system is still installed, then opened again through the real
  // one, so the counts and index checks below see what is on disk and not what was in memory.
  CloseAllAreas();
  SetFileSystem(nullptr);
  OpenAll();
  EXPECT_EQ(Count(kCdArea), 1);
  EXPECT_EQ(Count(kSongArea), 2);
  for (const CatalogIndex& index : CatalogIndexes()) {
    // One whole CD with two songs is left; an index of any other area must be empty.
    const int32_t records = index.area == kCdArea ? 1 : index.area == kSongArea ? 2 : 0;
    IndCheckReport report = CheckIndFile(index.fileName, records, nullptr);
    EXPECT_TRUE(report.Sound()) << index.fileName << ": "
                                << (report.problems.empty() ? "" : report.problems[0]);
  }
}

TEST_F(CatalogueWriterTest, AGroupReachesTheDiskWhenFullAndReportsItsCdsThen) {
  OpenAll();
  std::vector<int> reported;
  // The third CD fills the group. Store returns each number at once, but the callback hears of a
  // CD only when its group is committed.
  CatalogueWriter writer(false, GroupLimits{3, 0, {}},
                         [&](const WrittenCd& cd) { reported.push_back(cd.nr); });
  EXPECT_EQ(Store(writer, Cd("Eins", 2)), 1);
  EXPECT_EQ(Store(writer, Cd("Zwei", 1)), 2);
  EXPECT_TRUE(reported.empty());  // the group is under way
  EXPECT_EQ(Store(writer, Cd("Drei", 1)), 3);
  EXPECT_EQ(reported, (std::vector<int>{1, 2, 3}));
  // Starts a new group, which one CD does not fill, so only the Commit below reports it.
  EXPECT_EQ(Store(writer, Cd("Vier", 1, 9)), 9);
  writer.Commit();
  EXPECT_EQ(reported, (std::vector<int>{1, 2, 3, 9}));
  EXPECT_EQ(Count(kCdArea), 4);
  EXPECT_EQ(Count(kSongArea), 5);
}

TEST_F(CatalogueWriterTest, AGroupOlderThanItsAgeIsCommittedAtTheNextCdOrWhenAsked) {
  OpenAll();
  std::vector<int> reported;
  CatalogueWriter writer(false, GroupLimits{10, 0, std::chrono::hours(1)},
                         [&](const WrittenCd& cd) { reported.push_back(cd.nr); });
  EXPECT_EQ(Store(writer, Cd("Eins", 1)), 1);
  writer.CommitWhenDue();  // an hour has not passed
  EXPECT_TRUE(reported.empty());
  writer.Commit();
  EXPECT_EQ(reported, (std::vector<int>{1}));
  // The first writer has committed and holds nothing open when this one starts. Both report into
  // the same list.
  CatalogueWriter young(false, GroupLimits{10, 0, std::chrono::nanoseconds(1)},
                        [&](const WrittenCd& cd) { reported.push_back(cd.nr); });
  EXPECT_EQ(Store(young, Cd("Zwei", 1)), 2);  // a nanosecond has passed by the end of the CD
  EXPECT_EQ(reported, (std::vector<int>{1, 2}));
}

TEST_F(CatalogueWriterTest, AWriteThatFailsInAGroupKeepsTheWholeCdsBeforeIt) {
  FaultFileSystem faults(DefaultFileSystem());
  faults.OnlyPathsContaining("CD2.DBF");
  SetFileSystem(&faults);
  OpenAll();
  std::vector<int> reported;
  CatalogueWriter writer(false, GroupLimits{10, 0, {}},
                         [&](const WrittenCd& cd) { reported.push_back(cd.nr); });
  ASSERT_EQ(Store(writer, Cd("Eins", 2)), 1);
  ASSERT_EQ(Store(writer, Cd("Zwei", 2)), 2);
  faults.FailOnlyWriteNumber(2);  // the second song of the third CD, once
  std::string why, note;
  // The failure itself commits the two whole CDs before it: they are reported below without a call
  // of Commit, and only the failing CD is lost.
  EXPECT_THROW(writer.Store(Cd("Drei", 3), &why, &note), EngineError);
  EXPECT_EQ(writer.LastLoss(), CatalogueWriter::Loss::kTheCd);
  EXPECT_EQ(reported, (std::vector<int>{1, 2}));
  EXPECT_EQ(Count(kCdArea), 2);
  // Two songs each of "Eins" and "Zwei"; the song of "Drei" that was written before the failure is
  // gone again.
  EXPECT_EQ(Count(kSongArea), 4);
  // The failed try did not use up number 3.
  EXPECT_EQ(Store(writer, Cd("Drei", 3)), 3);  // the writer goes on in a group of its own
  writer.Commit();
  EXPECT_EQ(reported, (std::vector<int>{1, 2, 3}));
  CloseAllAreas();
  SetFileSystem(nullptr);
  // No commit file may be left once the areas are closed.
  EXPECT_FALSE(std::filesystem::exists(kCommitFileName));
  OpenAll();
  EXPECT_EQ(Count(kCdArea), 3);
  EXPECT_EQ(Count(kSongArea), 7);
  for (const CatalogIndex& index : CatalogIndexes()) {
    // Three CDs with 2, 2 and 3 songs.
    const int32_t records = index.area == kCdArea ? 3 : index.area == kSongArea ? 7 : 0;
    IndCheckReport report = CheckIndFile(index.fileName, records, nullptr);
    EXPECT_TRUE(report.Sound()) << index.fileName << ": "
                                << (report.problems.empty() ? "" : report.problems[0]);
  }
}

}  // namespace
}  // namespace kavelo
