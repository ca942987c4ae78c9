// Start-up and exit of the catalogue on the in-memory console: the position restore, the
// colour restore, the palettes and the exit handler.

#include "app/startup.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app_state.h"
#include "app/exit_handler.h"
#include "app/palettes.h"
#include "engine/engine_error.h"
#include "engine/error_codes.h"
#include "engine/navigation.h"
#include "platform/exit_chain.h"
#include "platform/fault_file_system.h"
#include "platform/input_event.h"
#include "platform/memory_console.h"
#include "platform/platform_state.h"
#include "record/record_window_state.h"
#include "store/catalog_buffers.h"
#include "store/cd_journal.h"
#include "store/display_settings.h"
#include "store/free_number_pool.h"
#include "store/store_fixture.h"

namespace kavelo {
namespace {

using testing::ReadWholeFile;
using testing::WriteWholeFile;

class StartupTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    SetConsole(&console_);
  }
  // A second start in the same test: the exit chain and handler as before the first.
  static void ForgetExitHandler() {
    PlatformGlobals().exitChain = ExitChainState{};
    AppGlobals().exitHandler = ExitHandlerState{};
  }

  static void Fill(int cds) {
    OpenAll();
    for (int nr = 1; nr <= cds; ++nr) AddCd(nr);
    CloseAllAreas();
  }
  static void StoreRecNo(int32_t recNo) {
    SettingsRecord s;
    s.SavedRecNo = recNo;
    WriteWholeFile(kSettingsFileName, EncodeSettings(s));
  }

  MemoryConsole console_;
};

MemoryConsole* gShownConsole = nullptr;

// The final clean-up of a death test's child: what the error screen showed and whether the
// tables were closed, on stderr.
void PrintErrorScreen() {
  for (int y = 0; y < 4; ++y) std::fprintf(stderr, "%s|", gShownConsole->RowText(y).c_str());
  if (AreaTable(kCdArea) == nullptr && AreaTable(kGadArea) == nullptr) std::fputs("closed", stderr);
}

TEST_F(StartupTest, GoesToTheStoredCdWithinTheTable) {
  struct Case {
    int cds;
    int32_t stored;
    int32_t recNo;
    uint8_t scrollPos;
  };
  const Case cases[] = {{15, 8, 8, 3}, {15, 500, 15, 7}, {15, 0, 1, 0}, {0, 4, 0, 0}};
  for (const Case& c : cases) {
    FreshCatalogue();
    Fill(c.cds);
    StoreRecNo(c.stored);
    ForgetExitHandler();
    StartCatalogue();
    EXPECT_EQ(CurrentArea(), kCdArea);
    EXPECT_EQ(CatalogSettings().SavedRecNo, c.recNo) << c.stored;
    if (c.cds > 0) {
      EXPECT_EQ(RecNo(), c.recNo) << c.stored;
    }
    EXPECT_EQ(RecordWindow().ScrollPos, c.scrollPos) << c.stored;
    EXPECT_EQ(RecordWindow().ClickRow, 13 + c.scrollPos);
    EXPECT_EQ(RecordWindow().PrevClickRow, 13 + c.scrollPos);
  }
}

// A deletion of the last CD cut short by a stop: the start completes it before it goes to the
// stored position, which names the deleted CD: the CD before it in the order is shown.
TEST_F(StartupTest, AChangeTheJournalHoldsIsCompletedBeforeThePositionIsRestored) {
  Fill(15);
  Journal journal;
  journal.kind = JournalKind::kDeleteCd;
  journal.cdRecNo = 15;
  journal.number = 15;
  journal.oldNr = Number(15);
  journal.cdCount = 15;
  WriteJournal(journal);
  StoreRecNo(15);
  StartCatalogue();
  EXPECT_FALSE(JournalPresent());
  EXPECT_EQ(RecNo(), 14);
  EXPECT_FALSE(Buffers().Cd.Deleted);
  GO(15);
  EXPECT_TRUE(Buffers().Cd.Deleted);
}

TEST_F(StartupTest, ThePaletteComesFromTheFirstPoolRecordAndFallsBackToZero) {
  struct Case {
    int32_t stored;
    uint8_t index;
  };
  for (Case c : {Case{3, 3}, Case{4, 4}, Case{5, 0}, Case{-1, 0}}) {
    FreshCatalogue();
    OpenAll();
    StoreDisplaySettings({c.stored, false});
    CloseAllAreas();
    ForgetExitHandler();
    StartCatalogue();
    EXPECT_EQ(PaletteChoice().PaletteIndex, c.index) << c.stored;
    EXPECT_EQ(&CurrentAppPalette(), &AppPalette(c.index));
  }
}

// NO_COLOR asks for black and white when no palette was chosen; a chosen one wins, an empty
// NO_COLOR counts as unset. stored < 0: nothing stored (a pool record with palette 0 only).
TEST_F(StartupTest, NoColorGivesTheBlackAndWhitePaletteUnlessOneWasChosen) {
  struct Case {
    const char* noColor;
    int32_t stored;
    uint8_t index;
  };
  for (Case c : {Case{"1", -1, 3}, Case{"", -1, 0}, Case{nullptr, -1, 0}, Case{"1", 0, 0},
                 Case{"1", 2, 2}, Case{"1", 4, 4}}) {
    SCOPED_TRACE(std::string(c.noColor != nullptr ? c.noColor : "(unset)") + " " +
                 std::to_string(c.stored));
    FreshCatalogue();
    OpenAll();
    if (c.stored >= 0) {
      StoreDisplaySettings({c.stored, false});
    } else {
      PoolAdd(Number(7));
    }
    CloseAllAreas();
    ForgetExitHandler();
    if (c.noColor != nullptr) {
      ::setenv("NO_COLOR", c.noColor, 1);
    } else {
      ::unsetenv("NO_COLOR");
    }
    StartCatalogue();
    ::unsetenv("NO_COLOR");
    EXPECT_EQ(PaletteChoice().PaletteIndex, c.index);
  }
}

TEST_F(StartupTest, PalettesHaveSixtyFourEntriesAndAnIndexOutsideFallsBack) {
  for (int i = 0; i < kAppPaletteCount; ++i) EXPECT_EQ(AppPalette(i).Size(), 64);
  EXPECT_EQ(AppPalette(0)[1], 0x71);   // desktop
  EXPECT_EQ(AppPalette(3)[64], 0x3F);  // the last entry
  EXPECT_EQ(AppPalette(2)[2], 0x2D);
  PaletteChoice().PaletteIndex = 9;
  EXPECT_EQ(&CurrentAppPalette(), &AppPalette(0));
}

TEST_F(StartupTest, TheExitHandlerStoresThePositionAndClosesEverything) {
  Fill(6);
  StoreRecNo(2);
  StartCatalogue();
  GO(5);
  Select(kSongArea);  // an interrupted routine left another area current
  RunExitChain();
  std::string bytes = ReadWholeFile(kSettingsFileName);
  ASSERT_EQ(bytes.size(), kSettingsRecordSize);
  EXPECT_EQ(DecodeSettings(bytes).SavedRecNo, 5);
  EXPECT_EQ(CurrentArea(), kCdArea);
  for (int area : {kCdArea, kSongArea, kGadArea}) EXPECT_EQ(AreaTable(area), nullptr);
}

TEST_F(StartupTest, AStartThatFailedBeforeReadingTheSettingsLeavesThemAlone) {
  Fill(3);
  SettingsRecord mine;
  mine.SavedRecNo = 2;
  mine.LinesPerPage = 70;
  WriteWholeFile(kSettingsFileName, EncodeSettings(mine));
  std::filesystem::remove("CD2.DBF");
  EXPECT_THROW(StartCatalogue(), EngineError);
  RunExitChain();
  EXPECT_EQ(ReadWholeFile(kSettingsFileName), EncodeSettings(mine));
  EXPECT_EQ(AreaTable(kCdArea), nullptr);
}

TEST_F(StartupTest, SettingsThatCannotBeWrittenAtExitAreShownAndEndTheProgramWithTheError) {
  Fill(3);
  StartCatalogue();
  GO(2);
  FaultFileSystem faults(Files());
  faults.OnlyPathsContaining(kSettingsFileName);
  faults.FailWriteNumber(1);
  SetFileSystem(&faults);
  console_.PushKey(kb::kEnter);
  gShownConsole = &console_;
  EXPECT_EXIT(
      {
        SetFinalCleanup(PrintErrorScreen);
        RunExitChain();
      },
      ::testing::ExitedWithCode(DosErrorCode(EIO, IoStep::kWrite)),
      "Programmhalt.*Fehler beim Schreiben von CDP.INI.*closed");
  SetFileSystem(nullptr);
}

}  // namespace
}  // namespace kavelo
