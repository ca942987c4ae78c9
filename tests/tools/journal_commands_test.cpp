// The journal as kavelo-db meets it, its messages read as the terminal shows them: check
// reports a change left open and changes nothing, even on a write-protected catalogue;
// reindex completes it; a damaged journal is named by both and kept.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "engine/engine_error.h"
#include "engine/error_codes.h"
#include "engine/navigation.h"
#include "platform/fault_file_system.h"
#include "store/catalog_tables.h"
#include "store/cd_journal.h"
#include "store/store_fixture.h"
#include "tools/kavelo-db/tool_commands.h"

namespace kavelo {
namespace {

class JournalCommandsTest : public StoreTest {
 protected:
  // CDs 1 and 2 with their index files, and the journal of changing CD 1 to 20, not begun.
  void SetUp() override {
    StoreTest::SetUp();
    OpenAll();
    AddCd(1, "A");
    AddCd(2, "B");
    RecordNumberChange(1, 1, 20);
    CloseAllAreas();
  }

  // Every file of the folder with its bytes.
  static std::map<std::string, std::string> FolderBytes() {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      files[entry.path().filename().string()] =
          testing::ReadWholeFile(entry.path().filename().string());
    }
    return files;
  }

  // The numbers of the CDs in record order.
  static std::vector<std::string> CdNumbersOnDisk() {
    OpenAll();
    std::vector<std::string> numbers;
    for (int32_t r = 1; r <= RecCount(); ++r) {
      GO(r);
      numbers.push_back(Buffers().Cd.Nr.Str());
    }
    CloseAllAreas();
    return numbers;
  }
};

TEST_F(JournalCommandsTest, CheckReportsTheOpenChangeAndReindexCompletesIt) {
  FaultFileSystem writeProtected(DefaultFileSystem());
  writeProtected.WriteProtect(true);
  SetFileSystem(&writeProtected);  // the check works on a write-protected catalogue
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(CheckCommand(), kToolOk);
  const std::string said = ::testing::internal::GetCapturedStdout();
  SetFileSystem(nullptr);
  EXPECT_NE(said.find("KAVELO.JNL: hält einen unterbrochenen Vorgang (Nummer einer CD ändern); der "
                      "Start von Kavelo oder kavelo-db reindex ORDNER führt das zu Ende."),
            std::string::npos)
      << said;
  EXPECT_TRUE(JournalPresent()) << "the check only reads";
  EXPECT_EQ(CdNumbersOnDisk(), (std::vector<std::string>{Number(1), Number(2)}));

  ResetProgramState();  // a command of its own, as a new process
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ReindexCommand(), kToolOk);
  ::testing::internal::GetCapturedStdout();
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("ein unterbrochener Vorgang wurde zu Ende geführt"), std::string::npos)
      << told;
  EXPECT_FALSE(JournalPresent());
  EXPECT_EQ(CdNumbersOnDisk(), (std::vector<std::string>{Number(20), Number(2)}));
}

TEST_F(JournalCommandsTest, ADamagedJournalIsNamedByCheckAndStopsEveryWriterBeforeItWrites) {
  std::string bytes = testing::ReadWholeFile(kJournalFileName);
  bytes.resize(bytes.size() - 1);
  testing::WriteWholeFile(kJournalFileName, bytes);

  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(CheckCommand(), kToolFailed);
  ::testing::internal::GetCapturedStdout();
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("KAVELO.JNL ist beschädigt"), std::string::npos) << told;

  // A change of CD 1 cut short as well: its marker would have the index files built.
  testing::WriteWholeFile("CD1.DBF.UPD", "");
  const std::map<std::string, std::string> before = FolderBytes();
  const std::pair<const char*, std::function<void()>> writers[] = {
      {"reindex", [] { ReindexCommand(); }},
      {"recover", [] { RecoverCommand(); }},
      {"an import's opening", [] { OpenCatalogueForBulkWrites(kImportIndexPoolBytes); }},
      {"the program's start", [] { OpenCatalogueTables(UnfitIndex::kRebuild); }},
  };
  for (const auto& [name, run] : writers) {
    SCOPED_TRACE(name);
    ResetProgramState();
    ::testing::internal::CaptureStdout();
    try {
      run();
      ADD_FAILURE() << "no error";
    } catch (const EngineError& e) {
      EXPECT_EQ(e.Code(), kErrBadTable);
      EXPECT_NE(e.Text().find("den Ordner sichern"), std::string::npos) << e.Text();
    }
    ::testing::internal::GetCapturedStdout();
    CloseAllAreas();
    EXPECT_TRUE(FolderBytes() == before) << "a file of the folder changed";
  }
  EXPECT_EQ(testing::ReadWholeFile(kJournalFileName), bytes);
  std::filesystem::remove("CD1.DBF.UPD");
  EXPECT_EQ(CdNumbersOnDisk(), (std::vector<std::string>{Number(1), Number(2)}));
}

}  // namespace
}  // namespace kavelo
