/*
 * Exercises loading and saving of the settings record against real files and against file systems
 * that refuse writes. SettingsFile(true) fills the shared CatalogSettings() from the file,
 * SettingsFile(false) writes that same object back, so the tests set fields in it before either
 * call and read them after. The CD table matters as well, since its record count limits the stored
 * record number. The last three tests install a failing file system only after the file they start
 * from is written.
 */
#include "store/settings_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>

#include "engine/engine_error.h"
#include "platform/fault_file_system.h"
#include "store_fixture.h"

namespace kavelo {
namespace {

using testing::ReadWholeFile;
using testing::WriteWholeFile;

class SettingsFileTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    OpenAll();
  }
  // AFailedWriteIsAnEngineError ends with its local file system still installed, so the pointer is
  // reset before the base teardown can work with files.
  void TearDown() override {
    SetFileSystem(nullptr);
    StoreTest::TearDown();
  }

  // Reset sequence and line count differ from the defaults (#27E against #27@, 66 against 58), so
  // a test can tell loaded values from defaulted ones.
  static void StoreFile(int32_t recNo, const std::string& start) {
    SettingsRecord s;
    s.SavedRecNo = recNo;
    s.StartSequence = start;
    s.ResetSequence = "#27E";
    s.LinesPerPage = 66;
    WriteWholeFile(kSettingsFileName, EncodeSettings(s));
  }
};

TEST_F(SettingsFileTest, AMissingFileGivesTheDefaultsAndIsCreatedEmpty) {
  // A stale value that loading has to replace. The default 1 stands even though the table is empty
  // here.
  CatalogSettings().SavedRecNo = 42;
  SettingsFile(true);
  const SettingsRecord& s = CatalogSettings();
  EXPECT_EQ(s.SavedRecNo, 1);
  EXPECT_TRUE(s.StartSequence.empty());
  EXPECT_EQ(s.ResetSequence.Str(), "#27@");
  EXPECT_EQ(s.LinesPerPage, 58);
  EXPECT_EQ(ReadWholeFile(kSettingsFileName), "");
  SettingsFile(false);
  EXPECT_EQ(ReadWholeFile(kSettingsFileName).size(), kSettingsRecordSize);
}

TEST_F(SettingsFileTest, AShortFileIsTakenLikeAMissingOneAndWrittenWholeAtExit) {
  for (std::size_t size : {std::size_t{0}, std::size_t{4}, kSettingsRecordSize - 1}) {
    WriteWholeFile(kSettingsFileName, std::string(size, '\x05'));
    CatalogSettings() = SettingsRecord{};
    // Neither the default 58 nor a stored value, so 58 afterwards can only come from the load.
    CatalogSettings().LinesPerPage = 3;
    SettingsFile(true);
    EXPECT_EQ(CatalogSettings().LinesPerPage, 58) << size;
    EXPECT_EQ(CatalogSettings().SavedRecNo, 1) << size;
    EXPECT_EQ(ReadWholeFile(kSettingsFileName).size(), size);
    SettingsFile(false);
    EXPECT_EQ(ReadWholeFile(kSettingsFileName), EncodeSettings(CatalogSettings())) << size;
  }
}

TEST_F(SettingsFileTest, TheStoredRecordNumberIsLimitedToTheCdTable) {
  struct Case {
    int cds;
    int32_t stored;
    int32_t loaded;
  };
  // With 3 CDs, 500 comes down to 3 and both 0 and -7 go up to 1; with no CDs the result is 0
  // whatever was stored.
  const Case cases[] = {
      {3, 2, 2}, {3, 500, 3}, {3, 0, 1}, {3, -7, 1}, {0, 0, 0}, {0, 5, 0},
  };
  for (const Case& c : cases) {
    FreshCatalogue();
    OpenAll();
    for (int nr = 1; nr <= c.cds; ++nr) AddCd(nr);
    StoreFile(c.stored, "#27");
    SettingsFile(true);
    EXPECT_EQ(CatalogSettings().SavedRecNo, c.loaded) << c.cds << " " << c.stored;
  }
}

TEST_F(SettingsFileTest, ZeroIsWrittenBackAsZeroOnlyForAnEmptyTable) {
  CatalogSettings().SavedRecNo = 0;
  SettingsFile(false);
  EXPECT_EQ(DecodeSettings(ReadWholeFile(kSettingsFileName)).SavedRecNo, 0);
  AddCd(1);
  // The same 0 as before, but with one CD in the table it is saved as 1.
  CatalogSettings().SavedRecNo = 0;
  SettingsFile(false);
  EXPECT_EQ(DecodeSettings(ReadWholeFile(kSettingsFileName)).SavedRecNo, 1);
}

TEST_F(SettingsFileTest, AStartSequenceWithoutTheMarkIsDroppedTheRestKept) {
  struct Case {
    std::string stored;
    std::string loaded;
  };
  // The mark has to be the very first character: a single leading blank is enough to lose the
  // sequence.
  const Case cases[] = {{"#27#64", "#27#64"}, {" #27", ""}, {"27", ""}, {"", ""}};
  // Two CDs keep the stored record number 2 within the limit, so it comes back unchanged.
  for (int i = 0; i < 2; ++i) AddCd(i + 1);
  for (const Case& c : cases) {
    StoreFile(2, c.stored);
    SettingsFile(true);
    EXPECT_EQ(CatalogSettings().StartSequence.Str(), c.loaded) << c.stored;
    EXPECT_EQ(CatalogSettings().ResetSequence.Str(), "#27E");
    EXPECT_EQ(CatalogSettings().LinesPerPage, 66);
    EXPECT_EQ(CatalogSettings().SavedRecNo, 2);
  }
}

TEST_F(SettingsFileTest, AFailedWriteIsAnEngineError) {
  FaultFileSystem faults(DefaultFileSystem());
  faults.OnlyPathsContaining(kSettingsFileName);
  faults.FailWritesAfterBytes(10);
  SetFileSystem(&faults);
  try {
    SettingsFile(false);
    FAIL() << "no error";
  } catch (const EngineError& e) {
    EXPECT_EQ(e.Code(), 101);
    EXPECT_NE(e.Text().find("CDP.INI"), std::string::npos);
  }
}

TEST_F(SettingsFileTest, AFullDiskKeepsTheOldFileWhole) {
  StoreFile(2, "#27E");
  const std::string before = ReadWholeFile(kSettingsFileName);
  FaultFileSystem faults(DefaultFileSystem());
  faults.FailWritesAfterBytes(0);
  SetFileSystem(&faults);
  // Differs from the stored 2, so a save that reached the old file would show in the comparison.
  CatalogSettings().SavedRecNo = 3;
  EXPECT_THROW(SettingsFile(false), EngineError);
  SetFileSystem(nullptr);
  EXPECT_EQ(ReadWholeFile(kSettingsFileName), before);
  EXPECT_FALSE(DefaultFileSystem().Exists(std::string(kSettingsFileName) + ".$$$"));
}

TEST_F(SettingsFileTest, WithoutRoomForAFileBesideItTheFileItselfIsWritten) {
  StoreFile(2, "#27E");
  FaultFileSystem faults(DefaultFileSystem());
  faults.WriteProtect(true);
  SetFileSystem(&faults);
  EXPECT_THROW(SettingsFile(false), EngineError);  // neither beside it nor in place
  SetFileSystem(nullptr);
  // Opening fails only for paths that do not exist yet, so the file beside it cannot be created
  // while the existing settings file can still be opened and written in place.
  class NoNewFiles : public FaultFileSystem {
   public:
    using FaultFileSystem::FaultFileSystem;
    std::unique_ptr<File> Open(const std::string& path, OpenMode mode, int* error) override {
      if (!Exists(path)) {
        *error = EACCES;
        return nullptr;
      }
      return FaultFileSystem::Open(path, mode, error);
    }
  } folderProtected(DefaultFileSystem());
  SetFileSystem(&folderProtected);
  // StoreFile wrote 66, so the final comparison holds only if the file was really rewritten.
  CatalogSettings().LinesPerPage = 70;
  SettingsFile(false);
  SetFileSystem(nullptr);
  EXPECT_EQ(ReadWholeFile(kSettingsFileName), EncodeSettings(CatalogSettings()));
}

}  // namespace
}  // namespace kavelo
