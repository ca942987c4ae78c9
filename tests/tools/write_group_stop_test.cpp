// An import stopped at any change while it stores a CD with its songs (as a kill leaves the
// files): the catalogue opened as the program starts (or as kavelo-db opens it) holds the CD with
// all its songs or not at all, its index files fit, the pooled number it took is not lost, and
// kavelo-db check passes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/commit_file.h"
#include "engine/engine_error.h"
#include "engine/ind_check.h"
#include "engine/index_operations.h"
#include "engine/upkeep_marker.h"
#include "engine/write_group.h"
#include "platform/fault_file_system.h"
#include "store/free_number_pool.h"
#include "store/store_fixture.h"
#include "tools/kavelo-db/catalogue_findings.h"
#include "tools/kavelo-db/catalogue_writer.h"
#include "tools/kavelo-db/tool_commands.h"

namespace kavelo {
namespace {

namespace fs = std::filesystem;

class WriteGroupStopTest : public StoreTest {
 protected:
  static PreparedCd Cd(int nr, int songs) {
    PreparedCd cd;
    cd.nr = nr;
    cd.titel = "CD " + std::to_string(nr);
    cd.art = "C";
    cd.anzahlTitel = songs;
    for (int s = 1; s <= songs; ++s)
      cd.songs.push_back({s, "P", "Lied " + std::to_string(s), "1:00"});
    return cd;
  }
  static int Store(CatalogueWriter& writer, const PreparedCd& cd) {
    std::string why, note;
    return writer.Store(cd, &why, &note);
  }
  // CDs 1, 2 and 4 with two songs each, and 3 in the pool.
  static void StoreFirstCds() {
    OpenCatalogueTables(UnfitIndex::kReport);
    CatalogueWriter writer(false);
    for (int nr : {1, 2, 4}) ASSERT_EQ(Store(writer, Cd(nr, 2)), nr);
    PoolAdd(Number(3));
  }
  static void DropAreas() {
    try {
      CloseAllAreas();
    } catch (const EngineError&) {
    }
    ResetProgramState();
  }
  static int32_t Count(int area) { return AreaTable(area)->RecCount(); }
  // Every index file of the open catalogue is a sound tree over its table.
  static void ExpectEveryIndexFileSound() {
    for (const CatalogIndex& index : CatalogIndexes()) {
      IndCheckReport report = CheckIndFile(index.fileName, Count(index.area), nullptr);
      EXPECT_TRUE(report.Sound()) << index.fileName << ": "
                                  << (report.problems.empty() ? "" : report.problems[0]);
    }
  }
};

TEST_F(WriteGroupStopTest, AStopAnywhereInACdLeavesItWholeOrAbsent) {
  FaultFileSystem faults(DefaultFileSystem());
  bool stopped = true;
  int whole = 0;
  int absent = 0;
  for (int k = 1; stopped; ++k) {
    SCOPED_TRACE("stop at change " + std::to_string(k));
    ResetProgramState();  // the check before left the engine reading only
    EngineDefaults();
    FreshCatalogue();
    SetFileSystem(&faults);
    StoreFirstCds();
    faults.StopChangesAt(k);
    try {
      CatalogueWriter writer(false);
      EXPECT_EQ(Store(writer, Cd(0, 4)), 3);
    } catch (const EngineError&) {
    }
    stopped = faults.Stopped();
    DropAreas();
    faults.Heal();
    SetFileSystem(nullptr);

    // As the program starts, or as a kavelo-db command opens it (which rebuilds only the index
    // files of a table with an upkeep marker).
    EngineDefaults();
    OpenCatalogueTables(k % 2 == 0 ? UnfitIndex::kRebuild : UnfitIndex::kReport);
    const int32_t cds = Count(kCdArea);
    ASSERT_TRUE(cds == 3 || cds == 4) << cds;
    (cds == 4 ? whole : absent) += 1;
    EXPECT_EQ(Count(kSongArea), cds == 4 ? 10 : 6);
    EXPECT_EQ(CheckCatalogue(), 0u);
    ExpectEveryIndexFileSound();
    if (cds == 3) {
      Select(kGadArea);
      FIND(Number(3));
      EXPECT_TRUE(IndexFound()) << "the number of the CD that is not there stays in the pool";
    }
    CloseAllAreas();
    for (int area : {kCdArea, kSongArea, kGadArea}) {
      EXPECT_FALSE(fs::exists(UpkeepMarkerName(TableFileName(TableAlias(area)))));
    }
    EXPECT_FALSE(fs::exists(kCommitFileName));
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(CheckCommand(), kToolOk);
    ::testing::internal::GetCapturedStdout();
  }
  EXPECT_GT(whole, 0);
  EXPECT_GT(absent, 0);
}

TEST_F(WriteGroupStopTest, AStopAnywhereInAGroupOfCdsLeavesAllOfThemOrNone) {
  FaultFileSystem faults(DefaultFileSystem());
  bool stopped = true;
  int whole = 0;
  int absent = 0;
  for (int k = 1; stopped; ++k) {
    SCOPED_TRACE("stop at change " + std::to_string(k));
    ResetProgramState();
    EngineDefaults();
    FreshCatalogue();
    SetFileSystem(&faults);
    StoreFirstCds();
    faults.StopChangesAt(k);
    try {
      // Three CDs with numbers of their own, one group: the third commits it.
      CatalogueWriter writer(false, GroupLimits{3, 0, {}});
      for (int nr : {7, 8, 9}) EXPECT_EQ(Store(writer, Cd(nr, 3)), nr);
    } catch (const EngineError&) {
    }
    stopped = faults.Stopped();
    DropAreas();
    faults.Heal();
    SetFileSystem(nullptr);

    EngineDefaults();
    OpenCatalogueTables(k % 2 == 0 ? UnfitIndex::kRebuild : UnfitIndex::kReport);
    const int32_t cds = Count(kCdArea);
    ASSERT_TRUE(cds == 3 || cds == 6) << cds;
    (cds == 6 ? whole : absent) += 1;
    EXPECT_EQ(Count(kSongArea), cds == 6 ? 15 : 6);
    EXPECT_EQ(CheckCatalogue(), 0u);
    ExpectEveryIndexFileSound();
    CloseAllAreas();
    EXPECT_FALSE(fs::exists(kCommitFileName));
  }
  EXPECT_GT(whole, 0);
  EXPECT_GT(absent, 0);
}

// A write that fails at any point of two groups, for good (a full disk) or once (a fault
// that passes): the tables hold exactly the CDs the writer reported stored, each whole, and
// the index files fit. A fault that passes keeps the whole CDs of its group.
TEST_F(WriteGroupStopTest, AFailedWriteAnywhereKeepsExactlyTheCdsReported) {
  FaultFileSystem faults(DefaultFileSystem());
  int keptPartWay = 0;
  for (bool once : {false, true}) {
    bool failed = true;
    for (int k = 1; failed; ++k) {
      SCOPED_TRACE(std::string(once ? "one write fails: " : "writes fail from: ") +
                   std::to_string(k));
      ResetProgramState();
      EngineDefaults();
      FreshCatalogue();
      SetFileSystem(&faults);
      StoreFirstCds();
      if (once) {
        faults.FailOnlyWriteNumber(k);
      } else {
        faults.FailWriteNumber(k);
      }
      std::vector<int> reported;
      failed = false;
      CatalogueWriter::Loss loss = CatalogueWriter::Loss::kNothing;
      {
        CatalogueWriter writer(false, GroupLimits{3, 0, {}},
                               [&](const WrittenCd& cd) { reported.push_back(cd.nr); });
        try {
          for (int nr : {7, 8, 9, 10}) Store(writer, Cd(nr, 3));
          writer.Commit();
        } catch (const EngineError&) {
          failed = true;
          loss = writer.LastLoss();
        }
      }
      // A group lost is lost whole: the CDs reported are whole groups.
      if (loss == CatalogueWriter::Loss::kTheGroup) {
        EXPECT_TRUE(reported.empty() || reported.size() == 3) << reported.size();
      }
      // Part of the first group kept (the second holds CD 10 alone).
      if (once && failed && (reported.size() == 1 || reported.size() == 2)) {
        ++keptPartWay;
        EXPECT_EQ(loss, CatalogueWriter::Loss::kTheCd);
      }
      DropAreas();
      faults.Heal();
      SetFileSystem(nullptr);

      EngineDefaults();
      OpenCatalogueTables(k % 2 == 0 ? UnfitIndex::kRebuild : UnfitIndex::kReport);
      const auto stored = static_cast<int32_t>(reported.size());
      ASSERT_EQ(Count(kCdArea), 3 + stored);
      EXPECT_EQ(Count(kSongArea), 6 + 3 * stored);
      EXPECT_EQ(CheckCatalogue(), 0u);
      ExpectEveryIndexFileSound();
      CloseAllAreas();
      EXPECT_FALSE(fs::exists(kCommitFileName));
    }
  }
  EXPECT_GT(keptPartWay, 0);
}

TEST_F(WriteGroupStopTest, AGroupLeftWithoutItsCommitKeepsItsMarkersPastTheClose) {
  OpenCatalogueTables(UnfitIndex::kReport);
  {
    WriteGroup group({kCdArea, kSongArea});
    AddCd(1);  // its keys go into the index files, its record is never counted
  }
  CloseAllAreas();
  for (const char* table : {"CD1.DBF", "CD2.DBF"}) {
    EXPECT_TRUE(fs::exists(UpkeepMarkerName(table))) << table;
  }
  OpenCatalogueTables(UnfitIndex::kReport);
  EXPECT_EQ(Count(kCdArea), 0);
  for (const CatalogIndex& index : CatalogIndexes()) {
    EXPECT_TRUE(CheckIndFile(index.fileName, 0, nullptr).Sound()) << index.fileName;
  }
  EXPECT_FALSE(fs::exists(UpkeepMarkerName("CD1.DBF")));
}

}  // namespace
}  // namespace kavelo
