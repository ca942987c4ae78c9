// A write group over two tables is one unit: a stop at any change of its commit leaves both
// tables before the group or both after it once the commit file is rolled forward; the commit
// file's text, and what the roll-forward does with a damaged, stale or leftover file.

#include "engine/write_group.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/commit_file.h"
#include "engine/editing.h"
#include "engine/engine_error.h"
#include "engine/error_codes.h"
#include "platform/cp437.h"
#include "platform/fault_file_system.h"
#include "table_fixture.h"

namespace kavelo {
namespace {

namespace fs = std::filesystem;

class WriteGroupTest : public TableTest {
 protected:
  // Table A in area 1 and table B in area 2, two songs each, written through as the
  // program writes.
  void MakeTables() {
    Settings().writeThrough = true;
    Select(1);
    MakeSongs("A", {{1, "Eins"}, {2, "Zwei"}});
    Select(2);
    MakeSongs("B", {});
    for (int nr : {1, 2}) AppendTo(2, nr);
  }
  void AppendTo(int area, int nr) {
    Select(area);
    SetSong(nr, "   12", "P", "Neu " + std::to_string(nr));
    Append();
  }
  // Lets go of the open tables as a stopped process does (no change gets through a stop).
  static void DropAreas() {
    try {
      CloseAllAreas();
    } catch (const EngineError&) {
    }
    ResetProgramState();
  }
  // The record counts of A and B as a fresh start finds them, the commit file rolled forward.
  std::pair<int32_t, int32_t> CountsAfterRestart() {
    DropAreas();
    FinishWriteGroup(dir_.string());
    Select(1);
    USE(Path("A"), &song_, sizeof song_);
    const int32_t a = RecCount();
    USE(Path("B"), &song_, sizeof song_);
    const int32_t b = RecCount();
    CloseAllAreas();
    return {a, b};
  }
  std::string GroupFile() const { return (dir_ / kCommitFileName).string(); }
  void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
};

TEST_F(WriteGroupTest, TheCommitFileReadsBackAndAnyChangedByteIsSeen) {
  const std::vector<CommittedTable> tables = {{"CD1.DBF", 41, 42}, {"CD2.DBF", 230, 236}};
  const std::string text = EncodeCommitFile(tables);
  EXPECT_EQ(text.substr(0, 14), "KAVELO-GRP 1\r\n");
  std::vector<CommittedTable> back;
  ASSERT_TRUE(DecodeCommitFile(text, &back));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].file, "CD2.DBF");
  EXPECT_EQ(back[1].before, 230);
  EXPECT_EQ(back[1].after, 236);
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::string changed = text;
    changed[i] = static_cast<char>(changed[i] ^ 0x01);
    EXPECT_FALSE(DecodeCommitFile(changed, &back)) << i;
  }
  EXPECT_FALSE(DecodeCommitFile(text.substr(0, text.size() - 1), &back));
  EXPECT_FALSE(DecodeCommitFile("", &back));
}

TEST_F(WriteGroupTest, AStopAtAnyChangeLeavesBothTablesBeforeOrBothAfter) {
  FaultFileSystem faults(DefaultFileSystem());
  bool stopped = true;
  std::set<std::pair<int32_t, int32_t>> seen;
  int finished = 0;  // stops after the commit file, which the restart finishes
  for (int k = 1; stopped; ++k) {
    SetFileSystem(&faults);
    MakeTables();
    faults.StopChangesAt(k);
    try {
      WriteGroup group({1, 2});
      AppendTo(1, 3);
      for (int nr : {3, 4, 5}) AppendTo(2, nr);
      group.Commit();
    } catch (const EngineError&) {
    }
    stopped = faults.Stopped();
    DropAreas();
    faults.Heal();
    SetFileSystem(nullptr);
    finished += fs::exists(GroupFile()) ? 1 : 0;
    std::pair<int32_t, int32_t> counts = CountsAfterRestart();
    seen.insert(counts);
    EXPECT_TRUE(counts == std::pair(2, 2) || counts == std::pair(3, 5))
        << "stop at change " << k << ": " << counts.first << ", " << counts.second;
    EXPECT_FALSE(fs::exists(GroupFile())) << k;
    for (const char* table : {"A.DBF", "B.DBF"}) fs::remove(dir_ / table);
  }
  EXPECT_EQ(seen.size(), 2u);  // some stops lose the group, the others keep it
  EXPECT_GT(finished, 0);
}

TEST_F(WriteGroupTest, ARollForwardGivesTheCountsTheRecordsOnTheDiskHave) {
  MakeTables();
  AppendTo(1, 3);
  AppendTo(2, 3);
  CloseAllAreas();
  // The records are counted; the file says that B's count of 2 was to become 3.
  std::fstream b(Path("B.DBF"), std::ios::in | std::ios::out | std::ios::binary);
  b.seekp(4);
  b.put(2);
  b.close();
  WriteCommitFile(dir_.string(), {{"A.DBF", 2, 3}, {"B.DBF", 2, 3}});
  WriteText(GroupFile() + ".$$$", "halb");
  EXPECT_EQ(CountsAfterRestart(), std::pair(3, 3));
  EXPECT_FALSE(fs::exists(GroupFile()));
  EXPECT_FALSE(fs::exists(GroupFile() + ".$$$"));
}

TEST_F(WriteGroupTest, AStaleCommitFileChangesNothingAndGoes) {
  MakeTables();
  CloseAllAreas();
  // A's count fits neither side; B's records after the group are not on the disk.
  for (std::vector<CommittedTable> tables :
       {std::vector<CommittedTable>{{"A.DBF", 5, 6}, {"B.DBF", 2, 3}},
        std::vector<CommittedTable>{{"A.DBF", 2, 3}, {"B.DBF", 2, 4}}}) {
    WriteCommitFile(dir_.string(), tables);
    EXPECT_EQ(CountsAfterRestart(), std::pair(2, 2));
    EXPECT_FALSE(fs::exists(GroupFile()));
  }
}

TEST_F(WriteGroupTest, ADamagedCommitFileIsAnErrorThatKeepsItAndTheTables) {
  MakeTables();
  CloseAllAreas();
  std::string text = EncodeCommitFile({{"A.DBF", 1, 2}, {"B.DBF", 1, 2}});
  text[text.find("1 2")] = '2';
  WriteText(GroupFile(), text);
  try {
    FinishWriteGroup(dir_.string());
    ADD_FAILURE() << "no error";
  } catch (const EngineError& e) {
    EXPECT_EQ(e.Code(), kErrBadTable);
    EXPECT_NE(e.Text().find(GroupFile()), std::string::npos) << e.Text();
    EXPECT_NE(e.Text().find("Prüfsumme"_cp), std::string::npos) << e.Text();
  }
  std::ifstream kept(GroupFile(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), text);
  fs::remove(GroupFile());
  EXPECT_EQ(CountsAfterRestart(), std::pair(2, 2));
}

}  // namespace
}  // namespace kavelo
