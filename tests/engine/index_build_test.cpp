/*
 * Builds index files from an in-memory table, reads the written file back and compares its bytes
 * with records spelled out by hand or with an independent reference build. Tests of failures check
 * the engine error code and then the list of files left in the scratch folder, since a failed
 * build must leave nothing that could be opened as an index. The file system, the read progress
 * callback and the settings are program-wide, so a test that installs a local object or callback
 * takes it out before that object goes out of scope. Small sort budgets force the build through
 * its work file, and the result must not depend on that.
 */
#include "engine/index_build.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <memory>

#include "engine/build_work_file.h"
#include "engine/engine_error.h"
#include "engine/engine_settings.h"
#include "engine/ind_check_table.h"
#include "engine/open_index_files.h"
#include "engine/read_progress.h"
#include "fake_table.h"
#include "index_reference.h"
#include "platform/cp437.h"
#include "platform/fault_file_system.h"
#include "platform/program_state.h"
#include "scratch_folder.h"

namespace kavelo {
namespace {

using testing::FakeTable;
using testing::HeaderRecord;
using testing::NodeRecord;
using testing::RandomKeys;
using testing::ReadWholeFile;
using testing::ReferenceFile;
using testing::ScratchFolder;

// The scratch folder is a member, so it exists before SetUp runs and outlives TearDown. The state
// reset on both sides keeps settings and open-file notes from leaking between tests.
class IndexBuildTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }
  void TearDown() override { ResetProgramState(); }
  // Reads back T.IND whatever nameText says, so nameText may add options after the name ("t
  // soundex") but must keep the name t.
  std::string Build(FakeTable& table, const std::string& nameText = "t",
                    BuildOptions options = {}) {
    BuildIndexFile(table, table.Key(), ParseIndexName(nameText), options);
    return ReadWholeFile("T.IND");
  }
  ScratchFolder folder_;
};

TEST_F(IndexBuildTest, EmptyTableGivesHeaderAndEmptyRoot) {
  // With no records the table's buffer is the blank "abc", and that is where the key length 3 in
  // the header comes from. The root belongs to record 0 and its key is three zero bytes, not the
  // blank text.
  FakeTable table({}, "abc");
  EXPECT_EQ(Build(table),
            HeaderRecord(0, 0, 3, 0) + NodeRecord(0, 1, 0, 0, 0, std::string(3, '\0')));
}

TEST_F(IndexBuildTest, OneRecord) {
  FakeTable table({"xy"});
  EXPECT_EQ(Build(table), HeaderRecord(1, 1, 2, 1) + NodeRecord(1, 1, 0, 0, 0, "xy"));
}

// Header arguments are the records of the first and last key, the key length and the count; node
// arguments are record, node number, right child, left child, parent and key. The root is the
// lower middle key, moved back to the first of its equals, so that no left subtree holds a key
// equal to its parent. For A B B B C the middle is record 3, but record 2 becomes the root; in the
// right part, records 3 to 5, the middle 4 likewise gives way to 3.
TEST_F(IndexBuildTest, SmallTablesGiveTheBalancedTree) {
  struct Case {
    std::vector<std::string> keys;
    std::string expected;
  } cases[] = {
      {{"A", "B", "C"},
       HeaderRecord(1, 3, 1, 3) + NodeRecord(2, 1, 3, 2, 0, "B") + NodeRecord(1, 2, 0, 0, 1, "A") +
           NodeRecord(3, 3, 0, 0, 1, "C")},
      {{"A", "B"},
       HeaderRecord(1, 2, 1, 2) + NodeRecord(1, 1, 2, 0, 0, "A") + NodeRecord(2, 2, 0, 0, 1, "B")},
      {{"A", "B", "B", "B", "C"},
       HeaderRecord(1, 5, 1, 5) + NodeRecord(2, 1, 3, 2, 0, "B") + NodeRecord(1, 2, 0, 0, 1, "A") +
           NodeRecord(3, 3, 4, 0, 1, "B") + NodeRecord(4, 4, 5, 0, 3, "B") +
           NodeRecord(5, 5, 0, 0, 4, "C")},
      // Record order differs from key order.
      {{"C", "A", "B"},
       HeaderRecord(2, 1, 1, 3) + NodeRecord(3, 1, 3, 2, 0, "B") + NodeRecord(2, 2, 0, 0, 1, "A") +
           NodeRecord(1, 3, 0, 0, 1, "C")},
  };
  for (const auto& c : cases) {
    FakeTable table(c.keys);
    EXPECT_EQ(Build(table), c.expected) << c.keys.size() << " keys";
    // Holds the reference build to the same hand-written bytes, because the larger tests rely on
    // it alone.
    EXPECT_EQ(ReferenceFile(c.keys), c.expected);
  }
}

TEST_F(IndexBuildTest, DeletedRecordsGetNodesLikeAllOthers) {
  FakeTable table({"A", "B", "C"});
  // Records 2 and 3 are now invisible to RecordVisible, yet the count and the nodes must still
  // include them.
  table.Delete(2);
  table.Delete(3);
  EXPECT_EQ(Build(table), ReferenceFile({"A", "B", "C"}));
}

TEST_F(IndexBuildTest, TableStaysOnItsRecord) {
  FakeTable table({"A", "B", "C", "D"});
  table.GoRecord(3);
  Build(table);
  EXPECT_EQ(table.RecNo(), 3);
  // Record 5 lies past the end of four records; the build must restore such a position too and not
  // clamp it to a real record.
  table.GoRecord(5);
  Build(table);
  EXPECT_EQ(table.RecNo(), 5);
}

TEST_F(IndexBuildTest, KeyOfAnotherLengthStopsWith216AndLeavesNoFile) {
  // Record 3 has a one-byte key among two-byte ones, so the error comes in the middle of reading
  // the keys.
  FakeTable table({"AA", "AA", "B", "AA"});
  try {
    Build(table);
    FAIL() << "no error";
  } catch (const EngineError& e) {
    EXPECT_EQ(e.Code(), 216);
    EXPECT_NE(e.Text().find(" [Index_On/MakeIndex]"), std::string::npos);
  }
  EXPECT_TRUE(folder_.Files().empty());
}

TEST_F(IndexBuildTest, FileOpenInAnotherAreaStopsWith214AndIsUntouched) {
  testing::WriteWholeFile("T.IND", "old bytes");
  std::string path = ParseIndexName("t").path;
  // The fake table is area 1, so a file noted as open in area 2 is a conflict. The path comes from
  // the same parser the build uses, so that both name the file alike. The old bytes must survive,
  // which means the conflict has to be found before the file is touched.
  NoteIndexOpened(path, 2);
  FakeTable table({"A", "B"});
  try {
    Build(table);
    FAIL() << "no error";
  } catch (const EngineError& e) {
    EXPECT_EQ(e.Code(), 214);
    EXPECT_EQ(e.Text(), path + "  [MakeIndex/INDEX_ON]");
  }
  NoteIndexClosed(path);
  EXPECT_EQ(ReadWholeFile("T.IND"), "old bytes");
  EXPECT_EQ(folder_.Files(), std::vector<std::string>{"T.IND"});
}

TEST_F(IndexBuildTest, ExistingFileIsReplaced) {
  // The existing file is spelled in lower case and must keep that spelling, with no T.IND beside
  // it. Build() would read T.IND, hence the direct call. A whole-file comparison also shows any x
  // left over from the old content.
  testing::WriteWholeFile("t.ind", std::string(500, 'x'));
  FakeTable table({"A", "B", "C"});
  BuildIndexFile(table, table.Key(), ParseIndexName("t"), {});
  EXPECT_EQ(ReadWholeFile("t.ind"), ReferenceFile({"A", "B", "C"}));
  EXPECT_EQ(folder_.Files(), std::vector<std::string>{"t.ind"});
}

TEST_F(IndexBuildTest, OptionsTransformTheKeys) {
  FakeTable table({"Robert", "Ashcra"});
  // The key length becomes 4, that of the code, not the 6 of the text. In "Ashcra" both s and c
  // give a 2 although only h stands between them: A226. It sorts before R163, so record 2 is the
  // root.
  EXPECT_EQ(Build(table, "t soundex"), HeaderRecord(2, 1, 4, 2) +
                                           NodeRecord(2, 1, 2, 0, 0, "A226") +
                                           NodeRecord(1, 2, 0, 0, 1, "R163"));
  FakeTable two({"A", "B"});
  // A descending key holds each byte subtracted from 0xFF: A is 0x41 and becomes 0xBE, B is 0x42
  // and becomes 0xBD. B therefore comes first in an ordinary ascending tree.
  std::string a(1, static_cast<char>(0xBE)), b(1, static_cast<char>(0xBD));
  EXPECT_EQ(Build(two, "t DESCENDING"),
            HeaderRecord(2, 1, 1, 2) + NodeRecord(2, 1, 2, 0, 0, b) + NodeRecord(1, 2, 0, 0, 1, a));
}

TEST_F(IndexBuildTest, EveryMemoryBudgetGivesTheReferenceBytes) {
  struct Case {
    int records;
    int keyLength;
    std::size_t memory;
    const char* what;
  } cases[] = {
      {2, 1, kSortMemoryCap, "two records"},
      {7, 2, kSortMemoryCap, "seven records"},
      {100, 3, kSortMemoryCap, "in memory"},
      {100, 3, 200, "runs of a few pairs, merged two at a time"},
      {1000, 4, 3000, "several merge passes"},
      {1000, 4, 30000, "sorted in memory, tree written in several blocks"},
      {1000, 12, 64 * 1024, "in memory, longer keys"},
      {4097, 5, 20000, "one merge pass"},
      {3000, 1, 120, "long runs of equal keys"},
      {40, 0, kSortMemoryCap, "empty keys: all equal, a chain to the right"},
      {3000, 100, 2000, "the longest key"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> keys = RandomKeys(c.records, c.keyLength, 7u + c.records);
    FakeTable table(keys);
    BuildOptions options;
    options.sortMemory = c.memory;
    EXPECT_EQ(Build(table, "t", options), ReferenceFile(keys)) << c.what;
    // Also shows that a spilled build has removed its work file.
    EXPECT_EQ(folder_.Files(), std::vector<std::string>{"T.IND"});
  }
}

TEST_F(IndexBuildTest, SpilledBuildUsesTheWorkFileOnlyWhileItRuns) {
  std::vector<std::string> keys = RandomKeys(20000, 20, 3);
  FakeTable table(keys);
  std::string inMemory = Build(table);

  bool sawWorkFile = false;
  BuildOptions options;
  options.sortMemory = 50000;
  // The callback runs many times, and the flag stays set once the work file has been seen at any
  // of them.
  options.activity = [&] { sawWorkFile = sawWorkFile || Files().Exists(kWorkFileName); };
  EXPECT_EQ(Build(table, "t", options), inMemory);
  EXPECT_TRUE(sawWorkFile);
  EXPECT_FALSE(Files().Exists(kWorkFileName));

  // The default budget holds about fifteen thousand pairs of this size: 20,000 spill as well.
  sawWorkFile = false;
  options.sortMemory = kSortMemoryCap;
  EXPECT_EQ(Build(table, "t", options), inMemory);
  EXPECT_TRUE(sawWorkFile);
}

// The current folder write-protected, as a catalogue on a read-only medium: nothing in it can be
// created or opened for writing; files elsewhere can.
class CurrentFolderProtected : public FileSystem {
 public:
  // A path without a leading slash counts as lying in the current folder; the path must not be
  // empty, as its first character is read. Reading passes everywhere, so the index itself can
  // still be checked.
  std::unique_ptr<File> Open(const std::string& path, OpenMode mode, int* error) override {
    if (mode != OpenMode::kRead && path.front() != '/') {
      *error = EACCES;
      return nullptr;
    }
    return DefaultFileSystem().Open(path, mode, error);
  }
  bool Exists(const std::string& path) override { return DefaultFileSystem().Exists(path); }
  bool Rename(const std::string& from, const std::string& to, int* error) override {
    return DefaultFileSystem().Rename(from, to, error);
  }
  bool Remove(const std::string& path, int* error) override {
    return DefaultFileSystem().Remove(path, error);
  }
  std::string Resolve(const std::string& path) override {
    return DefaultFileSystem().Resolve(path);
  }
};

TEST_F(IndexBuildTest, AReadOnlyCheckSpillsOutsideTheWriteProtectedFolder) {
  std::vector<std::string> keys = RandomKeys(20000, 20, 5);
  FakeTable table(keys);
  // The index has to be built before the protection is installed, since building writes into the
  // current folder.
  Build(table);
  testing::TempFolder temp;
  ::setenv("TMPDIR", temp.Path().c_str(), 1);
  CurrentFolderProtected protectedFolder;
  SetFileSystem(&protectedFolder);
  Settings().readOnly = true;
  // 20,000 keys of 20 bytes are 400,000 bytes against a budget of 50,000, so the check cannot
  // avoid a work file. A sound report thus means the work file was made elsewhere, and the empty
  // temporary folder that it was removed again.
  const IndCheckReport report =
      CheckIndexAgainstTable(table, table.Key(), ParseIndexName("t"), 50000);
  SetFileSystem(nullptr);
  ::unsetenv("TMPDIR");
  EXPECT_TRUE(report.Sound()) << (report.problems.empty() ? "" : report.problems[0]);
  EXPECT_EQ(folder_.Files(), std::vector<std::string>{"T.IND"});
  EXPECT_TRUE(std::filesystem::is_empty(temp.Path()));
}

// The walk of one file runs on a thread of its own while the next table's keys are read, as
// the check of a catalogue does; each report is that of the check made alone.
TEST_F(IndexBuildTest, AWalkOnAnotherThreadGivesTheReportOfTheCheckAlone) {
  FakeTable first(RandomKeys(20000, 20, 5));
  FakeTable second(RandomKeys(15000, 12, 6));
  BuildIndexFile(first, first.Key(), ParseIndexName("t"), {});
  BuildIndexFile(second, second.Key(), ParseIndexName("u"), {});
  std::string bytes = ReadWholeFile("U.IND");
  // XOR with a non-zero mask changes the byte whatever it was, so the second file is certain to
  // differ from its table.
  bytes[bytes.size() - 5] ^= 0x55;  // a key byte of the last node
  testing::WriteWholeFile("U.IND", bytes);
  testing::TempFolder temp;
  ::setenv("TMPDIR", temp.Path().c_str(), 1);
  Settings().readOnly = true;
  constexpr std::size_t kSmallSort = 50000;  // both sorts spill to work files of their own
  const IndCheckReport firstAlone =
      CheckIndexAgainstTable(first, first.Key(), ParseIndexName("t"), kSmallSort);
  const IndCheckReport secondAlone =
      CheckIndexAgainstTable(second, second.Key(), ParseIndexName("u"), kSmallSort);
  ASSERT_TRUE(firstAlone.Sound());
  ASSERT_FALSE(secondAlone.Sound());

  auto firstCheck =
      std::make_unique<IndTableCheck>(first, first.Key(), ParseIndexName("t"), kSmallSort);
  // The async policy forces a real thread; without it the walk could be deferred until get() and
  // nothing would overlap. The lambda refers to firstCheck, which therefore must stay alive until
  // get() has returned.
  std::future<IndCheckReport> firstWalk =
      std::async(std::launch::async, [&] { return firstCheck->Finish(); });
  IndTableCheck secondCheck(second, second.Key(), ParseIndexName("u"), kSmallSort);
  const IndCheckReport secondReport = secondCheck.Finish();
  const IndCheckReport firstReport = firstWalk.get();
  firstCheck.reset();
  ::unsetenv("TMPDIR");
  EXPECT_EQ(firstReport.problems, firstAlone.problems);
  EXPECT_EQ(secondReport.problems, secondAlone.problems);
  EXPECT_TRUE(std::filesystem::is_empty(temp.Path()));
}

TEST_F(IndexBuildTest, EqualKeysPastRecord65535OrderByTheLow16Bits) {
  // Record numbers 65,536 and up sort among equal keys by their low 16 bits, as the sort key
  // holds only those: records 1,000, 2,000, ... share one key.
  std::vector<std::string> keys;
  // Seventy records share the key 000000. Record 66,000 has the low bits 464 and so comes before
  // record 1,000; record 67,000 has 1,464 and falls between 1,000 and 2,000.
  for (int r = 1; r <= 70000; ++r) {
    char key[8];
    std::snprintf(key, sizeof key, "%06d", r % 1000 == 0 ? 0 : r);
    keys.push_back(key);
  }
  FakeTable table(keys);
  EXPECT_EQ(Build(table), ReferenceFile(keys));
}

TEST_F(IndexBuildTest, TooLittleSortMemoryStopsWith217) {
  FakeTable table({"AAAA", "BBBB", "CCCC"});
  BuildOptions options;
  // Twenty bytes are too few to sort even three keys of four bytes, and the build must say so
  // instead of producing a partial file.
  options.sortMemory = 20;
  try {
    Build(table, "t", options);
    FAIL() << "no error";
  } catch (const EngineError& e) {
    EXPECT_EQ(e.Code(), 217);
  }
  EXPECT_TRUE(folder_.Files().empty());
}

TEST_F(IndexBuildTest, ProgressOncePerRecordReadAndPerNodeWritten) {
  FakeTable table(RandomKeys(50, 2, 1));
  int progress = 0, activity = 0;
  SetReadProgress([&] { ++progress; });
  BuildOptions options;
  options.activity = [&] { ++activity; };
  Build(table, "t", options);
  SetReadProgress({});
  // 50 records read, 50 nodes written and one more read make 101.
  EXPECT_EQ(progress, 101);  // and the read of the record the table stood on
  EXPECT_EQ(activity, 101);  // and once for the sorted run
}

TEST_F(IndexBuildTest, SpilledBuildCountsEveryNodeOnce) {
  // Distinct keys are placed as the last merge streams them; equal keys at the middle of a
  // large subtree make the build place the tree again from the sorted work file.
  std::vector<std::string> distinct, equal(6000, "same");
  // 7919 shares no factor with 6000, so the remainders for r = 1 to 6000 are all different and the
  // keys are distinct, out of order and all seven digits long.
  for (int r = 1; r <= 6000; ++r) distinct.push_back(std::to_string(1000000 + r * 7919 % 6000));
  for (const auto& keys : {distinct, equal}) {
    FakeTable table(keys);
    int progress = 0;
    SetReadProgress([&] { ++progress; });
    BuildOptions options;
    options.sortMemory = 4000;
    EXPECT_EQ(Build(table, "t", options), ReferenceFile(keys)) << keys[0];
    SetReadProgress({});
    // 6000 reads, 6000 nodes and the one extra read: placing the tree a second time must not
    // report its nodes again.
    EXPECT_EQ(progress, 2 * 6000 + 1) << keys[0];
    EXPECT_EQ(folder_.Files(), std::vector<std::string>{"T.IND"});
  }
}

TEST_F(IndexBuildTest, ConsoleProgressTextsWhileTheSwitchIsOn) {
  FakeTable table({"A", "B", "C"});
  std::string console;
  BuildOptions options;
  options.console = [&](const std::string& text) { console += text; };
  Settings().consoleProgress = true;
  Build(table, "t", options);
  EXPECT_EQ(console, "Schlüsselerstellung...\r1\r2\r3Sortiere Schlüssel...   "_cp +
                         "Erstelle Indexdatei...\r    1\r    2\r    3");
  console.clear();
  Settings().consoleProgress = false;
  // The console callback is still set, so an empty text shows that the switch alone silences it.
  Build(table, "t", options);
  Settings().consoleProgress = true;
  EXPECT_EQ(console, "");
}

TEST_F(IndexBuildTest, FailedWriteLeavesNoFileThatCouldBeOpened) {
  std::vector<std::string> keys = RandomKeys(30000, 6, 5);
  FakeTable table(keys);
  std::string good = Build(table);
  FaultFileSystem counting(DefaultFileSystem());
  // Limits the count to writes of the index file, so that work file writes do not shift the
  // numbers used below. The same build writes the same sequence each time, which makes the count
  // valid for the failing runs.
  counting.OnlyPathsContaining(".IND");
  SetFileSystem(&counting);
  Build(table);
  SetFileSystem(nullptr);
  int writes = counting.Writes();
  // With at least four writes the numbers 1, writes / 2 and writes are three different ones; with
  // three, the first two would coincide.
  ASSERT_GT(writes, 3);
  // Fail the first write, one in the middle and the last (the header) in turn.
  for (int failing : {1, writes / 2, writes}) {
    FaultFileSystem faults(DefaultFileSystem());
    faults.OnlyPathsContaining(".IND");
    faults.FailWriteNumber(failing);
    SetFileSystem(&faults);
    // A flag is used because FAIL() would return from the test with the local file system still
    // installed.
    bool failed = false;
    try {
      Build(table);
    } catch (const EngineError& e) {
      failed = true;
      EXPECT_EQ(e.Code(), 101) << e.Text();  // the DOS disk write error
      EXPECT_NE(e.Text().find("Fehler beim Schreiben der Indexdatei: "_cp), std::string::npos);
    }
    SetFileSystem(nullptr);
    EXPECT_TRUE(failed) << failing;
    EXPECT_TRUE(folder_.Files().empty()) << failing;
  }
  // A build after the failures must succeed with the same bytes, so no failed attempt may leave
  // state behind that blocks the name.
  EXPECT_EQ(Build(table), good);
}

TEST_F(IndexBuildTest, FailedWorkFileStopsWith254AndLeavesNoFile) {
  // The 30,000 keys have to exceed the default sort budget, or the work file would never be
  // touched and no error would come.
  FakeTable table(RandomKeys(30000, 6, 9));
  struct Case {
    bool failReads;
    const char* text;
  } cases[] = {{false, "Schreibfehler - Speichermedium voll."},
               {true, "Fehler beim Lesen der Sortier-Seite."}};
  for (const auto& c : cases) {
    FaultFileSystem faults(DefaultFileSystem());
    faults.OnlyPathsContaining(kWorkFileName);
    if (c.failReads) {
      faults.FailReads(true);
    } else {
      // The first write succeeds, so the work file already has content when the second one fails
      // and must still be removed.
      faults.FailWriteNumber(2);
    }
    SetFileSystem(&faults);
    try {
      Build(table);
      // ADD_FAILURE does not return, so the local file system is taken out below in this case as
      // well.
      ADD_FAILURE() << "no error: " << c.text;
    } catch (const EngineError& e) {
      EXPECT_EQ(e.Code(), 254);
      EXPECT_NE(e.Text().find(c.text), std::string::npos) << e.Text();
      EXPECT_NE(e.Text().find("Versagen beim Schlüssel-Sortieren für "_cp), std::string::npos);
    }
    SetFileSystem(nullptr);
    EXPECT_TRUE(folder_.Files().empty()) << c.text;
  }
}

}  // namespace
}  // namespace kavelo
