// An import that meets a full disk: it says that the disk is full and how many CDs it stored,
// and those CDs are there whole, the one being stored is not.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/error_codes.h"
#include "engine/navigation.h"
#include "engine/work_area.h"
#include "platform/fault_file_system.h"
#include "store/store_fixture.h"
#include "tools/kavelo-db/import_commands.h"

namespace kavelo {
namespace {

constexpr int kCds = 200;
constexpr int kSongsPerCd = 6;

class ImportDiskFullTest : public StoreTest {};

TEST_F(ImportDiskFullTest, AFullDiskSaysSoWithTheCdsStoredBeforeAndKeepsThemWhole) {
  OpenAll();
  CloseAllAreas();
  const std::string csv = (std::filesystem::current_path() / "cds.txt").string();
  {
    std::ofstream out(csv);
    out << "Nummer,CD-Titel,Interpret(en),Dauer ges.,Erscheinungsjahr,Art,Anzahl Titel,Stil,"
           "Sonst.,Titel-Nr.,Titel,Titel-Interpret,Titel-Dauer\n";
    for (int cd = 1; cd <= kCds; ++cd) {
      for (int song = 1; song <= kSongsPerCd; ++song) {
        out << cd << ",Platte " << cd << ",Band,06:00,1990,C," << kSongsPerCd << ",Rock,," << song
            << ",Lied " << song << ",Band,1:00\n";
      }
    }
  }
  FaultFileSystem faults(DefaultFileSystem());
  faults.FailWritesAfterBytes(200000);
  SetFileSystem(&faults);
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const int code = ImportCsvCommand({csv, "cds.txt"}, false, false);
  ::testing::internal::GetCapturedStdout();
  const std::string told = ::testing::internal::GetCapturedStderr();
  SetFileSystem(nullptr);
  EXPECT_EQ(code, kErrDiskWrite) << told;
  EXPECT_NE(told.find("der Datenträger ist voll; bitte Platz schaffen"), std::string::npos) << told;
  ResetProgramState();
  EngineDefaults();
  OpenAll();
  const int32_t stored = RecCount();
  EXPECT_GT(stored, 0);
  EXPECT_LT(stored, kCds);
  EXPECT_EQ(AreaTable(kSongArea)->RecCount(), stored * kSongsPerCd);
  const std::string said = "Der Datenträger ist voll: abgebrochen bei cds.txt; davor " +
                           std::to_string(stored) + " CDs mit " +
                           std::to_string(stored * kSongsPerCd) + " Titeln vollständig gespeichert";
  EXPECT_NE(told.find(said), std::string::npos) << told;
  // The disk stays full: the CDs of the group under way are lost with it, and the message
  // says so.
  EXPECT_NE(
      told.find("Die CDs nach der zuletzt als gespeichert gemeldeten sind nicht gespeichert."),
      std::string::npos)
      << told;
}

}  // namespace
}  // namespace kavelo
