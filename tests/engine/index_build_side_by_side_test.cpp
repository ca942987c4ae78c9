// Several index files of one table built together (BuildIndexFiles), side by side and one after
// the other: the same bytes as the reference build, the same outcome of a failure, the same
// progress.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/build_work_file.h"
#include "engine/engine_error.h"
#include "engine/engine_settings.h"
#include "engine/error_codes.h"
#include "engine/index_build.h"
#include "engine/read_progress.h"
#include "fake_table.h"
#include "index_reference.h"
#include "platform/fault_file_system.h"
#include "platform/program_state.h"
#include "scratch_folder.h"

namespace kavelo {
namespace {

using testing::FakeTable;
using testing::RandomKeys;
using testing::ReadWholeFile;
using testing::ReferenceFile;
using testing::ScratchFolder;
using testing::WriteWholeFile;

std::string Reversed(std::string text) {
  std::reverse(text.begin(), text.end());
  return text;
}

// Three files over one table: the record's text, the text reversed, its first half.
class IndexBuildSideBySideTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ResetProgramState();
    // The console texts tell one build's steps: with them the files are built one by one.
    Settings().consoleProgress = false;
    Settings().sideBySideBuilds = GetParam();
  }
  void TearDown() override { ResetProgramState(); }

  std::vector<IndexFileJob> Jobs(const FakeTable& table) const {
    return {{table.Key(), ParseIndexName("one")},
            {[&table] { return Reversed(table.Buffer()); }, ParseIndexName("two")},
            {[&table] { return table.Buffer().substr(0, table.Buffer().size() / 2); },
             ParseIndexName("three")}};
  }
  static std::vector<std::string> Each(const std::vector<std::string>& keys,
                                       std::string (*f)(const std::string&)) {
    std::vector<std::string> out;
    for (const std::string& k : keys) out.push_back(f(k));
    return out;
  }
  static std::vector<std::string> References(const std::vector<std::string>& keys) {
    return {
        ReferenceFile(keys),
        ReferenceFile(Each(keys, [](const std::string& k) { return Reversed(k); })),
        ReferenceFile(Each(keys, [](const std::string& k) { return k.substr(0, k.size() / 2); }))};
  }
  static std::vector<std::string> Built() {
    return {ReadWholeFile("ONE.IND"), ReadWholeFile("TWO.IND"), ReadWholeFile("THREE.IND")};
  }

  ScratchFolder folder_;
};

TEST_P(IndexBuildSideBySideTest, EveryFileGetsTheReferenceBytes) {
  struct Case {
    int records;
    int keyLength;
    std::size_t memory;
    const char* what;
  } cases[] = {
      {2, 2, kSortMemoryCap, "two records"},
      {1000, 8, kSortMemoryCap, "in memory"},
      {5000, 8, 3000, "spilled, several merge passes"},
      {20000, 12, 40000, "spilled, one merge, many blocks handed over"},
      {3000, 2, 200, "long runs of equal keys"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> keys = RandomKeys(c.records, c.keyLength, 11u + c.records);
    FakeTable table(keys);
    table.GoRecord(c.records / 2);
    BuildOptions options;
    options.sortMemory = c.memory;
    BuildIndexFiles(table, Jobs(table), options);
    EXPECT_EQ(Built(), References(keys)) << c.what;
    EXPECT_EQ(table.RecNo(), c.records / 2) << c.what;
    EXPECT_EQ(folder_.Files(), (std::vector<std::string>{"ONE.IND", "THREE.IND", "TWO.IND"}))
        << c.what;
  }
}

TEST_P(IndexBuildSideBySideTest, TheConsoleTextsOrATestsFileSystemBuildOneAfterTheOther) {
  EXPECT_EQ(BuildsSideBySide(3, 100), GetParam());
  EXPECT_FALSE(BuildsSideBySide(1, 100));
  EXPECT_FALSE(BuildsSideBySide(3, 1));
  Settings().consoleProgress = true;
  EXPECT_FALSE(BuildsSideBySide(3, 100));
  Settings().consoleProgress = false;
  FaultFileSystem counting(DefaultFileSystem());
  SetFileSystem(&counting);
  EXPECT_FALSE(BuildsSideBySide(3, 100));
  SetFileSystem(nullptr);
}

TEST_P(IndexBuildSideBySideTest, ProgressCountsAReadOfEachRecordPerPassAndEveryNode) {
  FakeTable table(RandomKeys(3000, 6, 4));
  int64_t progress = 0;
  SetReadProgress([&] { ++progress; });
  BuildOptions options;
  options.sortMemory = 5000;
  BuildIndexFiles(table, Jobs(table), options);
  SetReadProgress({});
  // And the read of the record the table stood on, once per pass.
  EXPECT_EQ(progress, IndexBuildSteps(3, 3000) + (GetParam() ? 1 : 3));
  EXPECT_EQ(IndexBuildSteps(3, 3000), (GetParam() ? 4 : 6) * 3000);
}

// Old files of all three names stand in the folder; the second file's key changes its length
// at a record in the middle: the first file is built, the second is gone with its old file,
// the third is left as it was, as when they are built one after the other.
TEST_P(IndexBuildSideBySideTest, AFailureLeavesTheFilesBeforeItBuiltAndThoseAfterItAsTheyWere) {
  std::vector<std::string> keys = RandomKeys(20000, 10, 8);
  FakeTable table(keys);
  for (const char* name : {"ONE.IND", "TWO.IND", "THREE.IND"}) WriteWholeFile(name, "old");
  std::vector<IndexFileJob> jobs = Jobs(table);
  jobs[1].keyFunction = [&table] {
    return table.RecNo() == 12345 ? std::string("short") : Reversed(table.Buffer());
  };
  BuildOptions options;
  options.sortMemory = 20000;
  try {
    BuildIndexFiles(table, jobs, options);
    ADD_FAILURE() << "no error";
  } catch (const EngineError& e) {
    EXPECT_EQ(e.Code(), kErrKeyLength);
  }
  EXPECT_EQ(ReadWholeFile("ONE.IND"), ReferenceFile(keys));
  EXPECT_EQ(ReadWholeFile("THREE.IND"), "old");
  EXPECT_EQ(folder_.Files(), (std::vector<std::string>{"ONE.IND", "THREE.IND"}));
}

TEST_P(IndexBuildSideBySideTest, AWorkFileThatCannotBeMadeFailsItsOwnFile) {
  std::vector<std::string> keys = RandomKeys(20000, 10, 9);
  FakeTable table(keys);
  // A folder at the name the work file of the second file takes side by side, and of every
  // file one after the other.
  const std::string blocked = WorkFileName(GetParam() ? 1 : 0);
  std::filesystem::create_directory(blocked);
  WriteWholeFile("THREE.IND", "old");
  BuildOptions options;
  options.sortMemory = 20000;
  try {
    BuildIndexFiles(table, Jobs(table), options);
    ADD_FAILURE() << "no error";
  } catch (const EngineError& e) {
    EXPECT_EQ(e.Code(), kErrInternal);
    EXPECT_NE(e.Text().find(GetParam() ? "TWO.IND" : "ONE.IND"), std::string::npos) << e.Text();
  }
  std::filesystem::remove(blocked);
  EXPECT_EQ(ReadWholeFile("THREE.IND"), "old");
  if (GetParam()) {
    EXPECT_EQ(ReadWholeFile("ONE.IND"), ReferenceFile(keys));
    EXPECT_EQ(folder_.Files(), (std::vector<std::string>{"ONE.IND", "THREE.IND"}));
  } else {
    EXPECT_EQ(folder_.Files(), std::vector<std::string>{"THREE.IND"});
  }
}

INSTANTIATE_TEST_SUITE_P(SideBySideAndOneAfterTheOther, IndexBuildSideBySideTest,
                         ::testing::Bool());

}  // namespace
}  // namespace kavelo
