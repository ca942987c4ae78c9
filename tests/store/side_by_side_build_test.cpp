// The index files of a generated catalogue built one after the other and side by side, with a
// sort memory small enough that every build spills to its work file and merges its runs: the
// bytes are the same, and the check of kavelo-db finds every file equal to its table.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/build_work_file.h"
#include "engine/index_build.h"
#include "engine/index_key.h"
#include "engine/scratch_folder.h"
#include "engine/work_area_registry.h"
#include "platform/file_system.h"
#include "song_fixture.h"

namespace kavelo {
namespace {

// 400 CDs with 12 songs each.
constexpr int kCds = 400;
// About 700 song pairs of the longest key: the 4,800 song keys spill in several runs.
constexpr std::size_t kSmallSortMemory = 32 * 1024;

class SideBySideBuildTest : public SongTest {
 protected:
  void SetUp() override {
    ResetProgramState();
    EngineDefaults();
    const std::string generate =
        std::string(KAVELO_BUILD_DIR) + "/make_bench_catalogue " + std::to_string(kCds);
    ASSERT_EQ(std::system(generate.c_str()), 0);
    OpenAll();
  }

  // Builds every index file of the catalogue with sortMemory, side by side or not; returns
  // the bytes of each file by name.
  static std::map<std::string, std::string> BuildAll(bool sideBySide, std::size_t sortMemory) {
    Settings().sideBySideBuilds = sideBySide;
    CloseAllAreas();
    for (int area : {kCdArea, kSongArea, kGadArea}) {
      Select(area);
      USE(TableAlias(area), AreaBuffer(area), AreaBufferSize(area));
      std::vector<IndexFileJob> jobs;
      for (const CatalogIndex& index : CatalogIndexes()) {
        if (index.area == area) jobs.push_back({index.key, ParseIndexName(index.nameText)});
      }
      EXPECT_EQ(BuildsSideBySide(jobs.size(), RecCount()), sideBySide && RecCount() >= 2);
      BuildOptions options;
      options.sortMemory = sortMemory;
      options.activity = [&jobs] {
        for (std::size_t n = 0; n < jobs.size(); ++n) {
          if (Files().Exists(WorkFileName(static_cast<int>(n))))
            spilled.insert(WorkFileName(static_cast<int>(n)));
        }
      };
      BuildIndexFiles(*AreaHost(area), jobs, options);
    }
    CloseAllAreas();
    Settings().sideBySideBuilds = true;
    std::map<std::string, std::string> files;
    for (const CatalogIndex& index : CatalogIndexes()) {
      files[index.fileName] = testing::ReadWholeFile(index.fileName);
    }
    OpenAll();
    return files;
  }

  // The work files seen while the builds ran.
  static inline std::set<std::string> spilled;

  static void* AreaBuffer(int area) {
    if (area == kCdArea) return &Buffers().Cd;
    if (area == kSongArea) return &Buffers().Song;
    return &Buffers().Gad;
  }
  static std::size_t AreaBufferSize(int area) {
    if (area == kCdArea) return sizeof(CdRecord);
    if (area == kSongArea) return sizeof(SongRecord);
    return sizeof(GadRecord);
  }
};

TEST_F(SideBySideBuildTest, SpilledBuildsGiveTheSameBytesSideBySideAsOneAfterTheOther) {
  Select(kSongArea);
  ASSERT_EQ(RecCount(), kCds * 12);
  const auto serial = BuildAll(false, kSmallSortMemory);
  EXPECT_TRUE(CheckPasses());
  // The song files spilled (whether a build spills depends on the count and the sort memory
  // alone, so side by side they spill as well, each to a work file of its own).
  EXPECT_EQ(spilled, std::set<std::string>{WorkFileName(0)});
  const auto sideBySide = BuildAll(true, kSmallSortMemory);
  EXPECT_TRUE(CheckPasses());
  ASSERT_EQ(serial.size(), 7u);
  for (const auto& [name, bytes] : serial) {
    EXPECT_FALSE(bytes.empty()) << name;
    EXPECT_TRUE(sideBySide.at(name) == bytes) << name;
  }
  // The sort memory shapes the work, never the bytes.
  const auto inMemory = BuildAll(true, kSortMemoryCap);
  for (const auto& [name, bytes] : serial) EXPECT_TRUE(inMemory.at(name) == bytes) << name;
  for (int n = 0; n < kMaxWorkFiles; ++n) {
    EXPECT_FALSE(std::filesystem::exists(WorkFileName(n))) << WorkFileName(n);
  }
}

}  // namespace
}  // namespace kavelo
