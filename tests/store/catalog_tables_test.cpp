/*
 * Opens the catalogue's tables on real files in the test's folder and checks which index files get
 * built, behind which progress windows, and which errors come out. The in-memory console records
 * the rows the progress window writes, so a test can tell a build from a plain open. The tests
 * usually open, add CDs, close all areas, change or remove files on disk and then open again. The
 * areas are closed before files are touched, so that the next open has to work from what is on
 * disk.
 */
#include "store/catalog_tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/engine_error.h"
#include "engine/error_codes.h"
#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "engine/table_files.h"
#include "platform/cp437.h"
#include "platform/fault_file_system.h"
#include "platform/memory_console.h"
#include "platform/program_state.h"
#include "store_fixture.h"

namespace kavelo {
namespace {

// A console that remembers every text written on row 12 (the progress window's title row).
class TitleRecorder : public MemoryConsole {
 public:
  // The base class writes first, so that RowText already holds the new cells when the row is
  // copied.
  void Write(int x, int y, const Cell* cells, int count) override {
    MemoryConsole::Write(x, y, cells, count);
    if (y == kTitleRow) titles.push_back(RowText(y));
    if (y == kTitleRow + 1) scales.push_back(RowText(y));
  }
  // True when some row written contained text.
  bool Showed(const std::string& text) const {
    for (const std::string& row : titles) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // The titles among texts in the order the windows showed them: a window writes its title
  // row once.
  std::vector<std::string> TitleSequence(const std::vector<std::string>& texts) const {
    // A row yields one entry for each text it contains, so the texts asked for must not be parts
    // of one another.
    std::vector<std::string> seen;
    for (const std::string& row : titles) {
      for (const std::string& text : texts) {
        if (row.find(text) != std::string::npos) seen.push_back(text);
      }
    }
    return seen;
  }
  // How many scales were drawn full (inside the frame, all of it the full block).
  int FullScales() const {
    int full = 0;
    for (const std::string& row : scales) {
      // The row counts only if 59 full blocks stand side by side; a scale that is still short of
      // its end by one cell adds nothing.
      full += row.find(std::string(kScaleInner, '\xDB')) != std::string::npos ? 1 : 0;
    }
    return full;
  }
  // Rows count from 0, so 11 is the twelfth row; the scale is drawn on the row below it.
  static constexpr int kTitleRow = 11;
  static constexpr std::size_t kScaleInner = 59;
  std::vector<std::string> titles;
  std::vector<std::string> scales;
};

class CatalogTablesTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    SetConsole(&console_);
  }
  void TearDown() override {
    // The base closes down while console_ is still installed; the pointer is then cleared before
    // the member it points to is destroyed.
    StoreTest::TearDown();
    SetConsole(nullptr);
  }

  // Last write times by file name; equal times before and after an open show that a file was not
  // written again.
  static std::map<std::string, std::filesystem::file_time_type> IndexTimes() {
    std::map<std::string, std::filesystem::file_time_type> times;
    for (const CatalogIndex& index : CatalogIndexes()) {
      times[index.fileName] = std::filesystem::last_write_time(index.fileName);
    }
    return times;
  }

  TitleRecorder console_;
};

TEST_F(CatalogTablesTest, AFreshCatalogueGetsAllSevenFilesInNumberOrder) {
  OpenAll();
  for (const CatalogIndex& index : CatalogIndexes()) {
    EXPECT_TRUE(FileExists(index.fileName)) << index.fileName;
  }
  const std::string titel = " Erstelle Index1 Titel ";
  const std::string nr = " Erstelle Index2 Nr ";
  const std::string inter = " Erstelle Index3 Interpret ";
  const std::string gad = " Erstelle Index1 GAD-Nr ";
  // Each table builds its files together behind one window with the title of the first of
  // them in build order (title, number, performer); CD1, CD2, then CDGAD.
  EXPECT_EQ(console_.TitleSequence({titel, nr, inter, gad}),
            (std::vector<std::string>{titel, titel, gad}));
  EXPECT_EQ(CurrentArea(), kCdArea);
  AddCd(30);
  AddCd(10);
  AddCd(20);
  GoTop();
  // The CDs were entered as 30, 10, 20, so the lowest number is in record 2. This also shows that
  // the number file controls the order, although the title file is built first.
  EXPECT_EQ(RecNo(), 2);
  EXPECT_EQ(CurrentOrder(), 1);
  Select(kSongArea);
  EXPECT_EQ(CurrentOrder(), 1);
  Select(kGadArea);
  EXPECT_EQ(CurrentOrder(), 1);
}

TEST_F(CatalogTablesTest, TheWindowOfATablesBuildsMeasuresAllOfThemAndEndsFull) {
  OpenAll();
  for (int nr = 1; nr <= 300; ++nr) AddCd(nr);
  CloseAllAreas();
  // Only the three files of CD1 go; the index files of the other tables stay and need no build.
  for (const char* name : {"CDNR.IND", "CDTITEL.IND", "CDINTER.IND"}) std::filesystem::remove(name);
  console_.titles.clear();
  console_.scales.clear();
  OpenAll();
  EXPECT_EQ(console_.TitleSequence({" Erstelle Index1 Titel ", " Erstelle Index2 Nr "}),
            std::vector<std::string>{" Erstelle Index1 Titel "});
  // Three builds that each ran their own scale to the end would give three full scales; one shared
  // scale over all of them gives one.
  EXPECT_EQ(console_.FullScales(), 1);
  FIND(Number(150));
  EXPECT_TRUE(IndexFound());
}

TEST_F(CatalogTablesTest, OnlyTheMissingFileIsBuiltBehindItsTitle) {
  OpenAll();
  AddCd(1);
  CloseAllAreas();
  // Taken after the close, so that writes made while closing do not count as a rebuild.
  auto before = IndexTimes();
  std::filesystem::remove("CDNR.IND");
  console_.titles.clear();
  OpenAll();
  EXPECT_TRUE(console_.Showed(" Erstelle Index2 Nr "));
  EXPECT_FALSE(console_.Showed("Titel"));
  EXPECT_FALSE(console_.Showed("Interpret"));
  auto after = IndexTimes();
  for (const CatalogIndex& index : CatalogIndexes()) {
    if (std::string(index.fileName) != "CDNR.IND") {
      EXPECT_EQ(before[index.fileName], after[index.fileName]) << index.fileName;
    }
  }
  // The file built afresh must also be usable: the search runs on the number order.
  FIND(Number(1));
  EXPECT_TRUE(IndexFound());
}

TEST_F(CatalogTablesTest, SongAndPoolTablesKeepTheCurrentArea) {
  OpenCdTable();
  // Area 5 is made current after the CD table is open, so the two opens below must each come back
  // to it.
  Select(5);
  OpenSongTable();
  EXPECT_EQ(CurrentArea(), 5);
  OpenGadTable();
  EXPECT_EQ(CurrentArea(), 5);
}

TEST_F(CatalogTablesTest, AMissingTableOrAWrongLayoutIsTheEnginesUseError) {
  std::filesystem::remove("CD1.DBF");
  try {
    OpenCdTable();
    FAIL() << "opened";
  } catch (const EngineError& e) {
    EXPECT_EQ(e.Code(), kErrFileNotFound);
  }
  // Field 1 gets a width the program's record buffer does not expect. CreateTable also puts back
  // the CD1 file removed above.
  std::vector<DbfField> fields = CdFields();
  fields[1].width = 35;
  CreateTable("CD1", fields);
  try {
    OpenCdTable();
    FAIL() << "opened";
  } catch (const EngineError& e) {
    EXPECT_EQ(e.Code(), kErrBufferSize);
  }
  fields = CdFields();
  fields[6].width = 5;  // the width of a numeric field is free
  CreateTable("CD1", fields);
  // No exception may come here; it also shows that the two refused opens before it do not block a
  // later one.
  OpenCdTable();
}

TEST(EngineDefaultsTest, SetsTheProgramsSwitches) {
  // This test has no fixture, so it resets the global settings itself, before and after. The
  // checks are EXPECT, not ASSERT, so the last reset is reached even when one fails.
  ResetProgramState();
  EngineDefaults();
  const EngineSettings& s = Settings();
  EXPECT_EQ(s.countryCode, kCountryGermany);
  EXPECT_EQ(s.dateFormat, DateFormat::kGerman);
  EXPECT_FALSE(s.century);
  EXPECT_EQ(s.bell.frequencyHz, 880);
  EXPECT_EQ(s.bell.tones, 2);
  EXPECT_EQ(s.bell.toneMs, 50);
  EXPECT_EQ(s.bell.gapMs, 50);
  EXPECT_TRUE(s.writeThrough);
  EXPECT_EQ(s.activityColumn, 65);
  EXPECT_EQ(s.activityRow, 1);
  EXPECT_TRUE(s.hideDeleted);
  EXPECT_FALSE(s.engineQuestions);
  EXPECT_FALSE(s.consoleProgress);
  ResetProgramState();
}

// Damage that a kill or a full disk can leave in an index file, each applied to CDNR.IND of
// a three-CD catalogue: the program's start builds the file afresh and goes on.
struct IndexDamage {
  const char* name;
  // Edits the file's bytes in place; the lambdas below capture nothing and so convert to this
  // plain function pointer.
  void (*apply)(std::string& bytes);
};

const IndexDamage kIndexDamages[] = {
    {"count one behind", [](std::string& b) { b[13] = static_cast<char>(b[13] - 1); }},
    {"cut inside a node", [](std::string& b) { b.resize(b.size() - 3); }},
    {"cut to the header", [](std::string& b) { b.resize(21); }},
    {"empty", [](std::string& b) { b.clear(); }},
    {"foreign signature", [](std::string& b) { b[0] = 'X'; }},
    {"last record outside", [](std::string& b) { b[6] = 9; }},
};

TEST_F(CatalogTablesTest, AnIndexFileThatDoesNotFitIsBuiltAfreshAtStart) {
  OpenAll();
  AddCd(30);
  AddCd(10);
  AddCd(20);
  CloseAllAreas();
  // The file grown by the three AddCd calls is replaced by one built in a single pass, so that the
  // rebuilt files below can be compared with it byte for byte.
  std::filesystem::remove("CDNR.IND");
  OpenCdTable();
  CloseAllAreas();
  const std::string good = testing::ReadWholeFile("CDNR.IND");  // as a fresh build makes it
  for (const IndexDamage& damage : kIndexDamages) {
    SCOPED_TRACE(damage.name);
    // Each damage starts from the good bytes, so the damages do not add up.
    std::string bytes = good;
    damage.apply(bytes);
    testing::WriteWholeFile("CDNR.IND", bytes);
    // Without this, the title shown in an earlier round would satisfy the check below.
    console_.titles.clear();
    OpenCdTable(UnfitIndex::kRebuild);
    EXPECT_TRUE(console_.Showed(" Erstelle Index2 Nr "));
    GoTop();
    EXPECT_EQ(RecNo(), 2);
    // The file is compared after the close, when everything held back for it has been written.
    CloseAllAreas();
    EXPECT_EQ(testing::ReadWholeFile("CDNR.IND"), good);
  }
}

TEST_F(CatalogTablesTest, AWriteProtectedCatalogueIsNamedAtStartAndReadableForACheck) {
  OpenAll();
  AddCd(7);
  CloseAllAreas();
  FaultFileSystem faults(DefaultFileSystem());
  faults.WriteProtect(true);
  // Protection starts only now, because the CD and its index entries had to be written first.
  SetFileSystem(&faults);
  try {
    OpenCdTable(UnfitIndex::kRebuild);
    ADD_FAILURE() << "opened";
  } catch (const EngineError& e) {
    EXPECT_EQ(e.Code(), kErrAccessDenied);
    EXPECT_NE(e.Text().find("schreibgeschützt"_cp), std::string::npos) << e.Text();
  }
  CloseAllAreas();
  // With readOnly set, the same protected files must open, and the search must work without a
  // write.
  Settings().readOnly = true;
  OpenAll();
  FIND(Number(7));
  EXPECT_TRUE(IndexFound());
  CloseAllAreas();
  // The file system in use points to the local faults object, so it must be replaced before the
  // test returns; TearDown runs after that.
  SetFileSystem(nullptr);
}

TEST_F(CatalogTablesTest, ADamagedTableAtStartStaysTheEnginesErrorWithAdviceAndIsNotTouched) {
  OpenAll();
  AddCd(1);
  CloseAllAreas();
  std::string bytes = testing::ReadWholeFile("CD1.DBF");
  bytes.resize(bytes.size() - 40);  // cut inside the record
  testing::WriteWholeFile("CD1.DBF", bytes);
  // Both modes must refuse the table with the same code; only kRebuild, the mode of the program's
  // start, adds the advice to run the check.
  for (UnfitIndex unfit : {UnfitIndex::kReport, UnfitIndex::kRebuild}) {
    try {
      OpenCdTable(unfit);
      ADD_FAILURE() << "opened";
    } catch (const EngineError& e) {
      EXPECT_EQ(e.Code(), kErrBadTable);
      bool advised = e.Text().find("kavelo-db check") != std::string::npos;
      EXPECT_EQ(advised, unfit == UnfitIndex::kRebuild) << e.Text();
    }
    CloseAllAreas();
    // Even kRebuild, which may replace index files, must leave the table's bytes as they were.
    EXPECT_EQ(testing::ReadWholeFile("CD1.DBF"), bytes);
  }
}

}  // namespace
}  // namespace kavelo
