// "CD einlesen" on the real program in tmux, with the drive of the settings file naming a
// disc image: the local CDDB folder holding its entry fills "Angaben bearbeiten" and the song
// dialog, the user saves, and python3-dbfread reads back what was stored. Also: a choice
// among several entries, a disc no source knows (durations only), no disc, and nothing
// stored when the user does not save; and the program without the module of the disc
// libraries, which says what is missing and goes on.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "disc/guano_entries.h"
#include "disc/toc_image.h"
#include "e2e_texts.h"
#include "tmux_session.h"

namespace kavelo::e2e {
namespace {

namespace fs = std::filesystem;

// Drives the real program through reading a disc and checks the catalogue's tables on disk. SetUp
// builds one folder with a demo catalogue, a configuration folder and a disc image; a test then
// writes the settings, calls StartAndReadCd and answers the dialogs by key. Settings has to come
// before the start, because the program is pointed to that configuration folder when it is
// launched. A Python script reads the tables, so what was stored is judged by a reader other than
// the program. With three demo CDs the next free number is 4.
constexpr int kDemoCds = 3;
const std::string& kFixture = test::kCddbFixture;

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The search goes on one byte after each hit, so overlapping hits count: "aa" is found twice in
// "aaa".
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; ++at) ++n;
  return n;
}

class ReadCdE2e : public ::testing::Test {
 protected:
  // A skip or a failed assertion here keeps the test body from running, but TearDown still runs.
  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux fehlt";
    if (std::system("/usr/bin/python3 -c 'import dbfread' 2>/dev/null") != 0) {
      GTEST_SKIP() << "python3-dbfread fehlt";
    }
    // mkdtemp writes the final name over the X's, so it needs this writable string and not a
    // temporary's constant text.
    std::string templ = (fs::temp_directory_path() / "kavelo_e2e_readcd_XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    root_ = templ;
    fs::create_directories(root_ / "cat");
    fs::create_directories(root_ / "config" / "kavelo");
    test::WriteTocImage(root_, "guano", test::kGuanoApesOffsets, test::kGuanoApesLeadOut);
    ASSERT_EQ(std::system((TmuxSession::BuildPath("kavelo-db") + " demo '" + Dir() + "' " +
                           std::to_string(kDemoCds) + " >/dev/null 2>&1")
                              .c_str()),
              0);
  }
  // The session ends before the folder goes, because the program works inside it. root_ is still
  // empty when SetUp stopped early.
  void TearDown() override {
    session_.reset();
    if (!root_.empty()) fs::remove_all(root_);
  }

  void Settings(const std::string& drive, const std::string& cddbDir) {
    // Opening truncates an earlier file, and the temporary stream closes at the end of the
    // statement, so the settings are on disk before the program starts.
    std::ofstream(root_ / "config" / "kavelo" / "kavelo.conf")
        << "# Test\nlaufwerk = " << drive << "\ncddb-ordner = " << cddbDir << "\n";
  }
  std::string Image() const { return (root_ / "guano.cue").string(); }
  std::string Dir() const { return (root_ / "cat").string(); }

  // Starts the program, closes the about box and chooses "CD einlesen" in Bearbeiten.
  TmuxSession& StartAndReadCd(const std::string& binary = TmuxSession::BuildPath("kavelo")) {
    TmuxOptions options;
    options.binary = binary;
    options.workDir = Dir();
    // Leads the program to the test's settings instead of those of the user running the tests.
    options.env = {{"XDG_CONFIG_HOME", (root_ / "config").string()}};
    session_ = std::make_unique<TmuxSession>(options);
    // The ASSERT macros return without a value and cannot be used in a function returning a
    // reference, so a failure here is recorded and the caller's own ASSERT on the next screen
    // stops the test.
    EXPECT_TRUE(session_->Started());
    EXPECT_TRUE(session_->WaitForText("CD - Verwaltung")) << session_->Screen();
    session_->SendKeys({"Enter"});
    EXPECT_TRUE(session_->WaitForText("Datensatz #")) << session_->Screen();
    session_->SendKeys({"M-b"});
    EXPECT_TRUE(session_->WaitForText("CD einlesen")) << session_->Screen();
    session_->SendKeys({"i"});
    return *session_;
  }
  int Quit() {
    session_->SendKeys({"M-x"});
    // No exit within the waiting time becomes -1, which differs from the expected 0.
    return session_->WaitExit().value_or(-1);
  }
  std::string Records(const std::string& table) {
    return CommandOutput(std::string("/usr/bin/python3 ") + KAVELO_SOURCE_DIR +
                         "/tests/store/interop/read_dbf.py '" + Dir() + "/" + table + "'");
  }

  // Holds everything a test writes: the catalogue in cat, the settings in config/kavelo and the
  // disc image at the top.
  fs::path root_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(ReadCdE2e, TheLocalEntryFillsTheDialogAndTheSongsAndIsStoredOnSave) {
  Settings(Image(), kFixture);
  TmuxSession& s = StartAndReadCd();
  ASSERT_TRUE(s.WaitForText("Angaben bearbeiten")) << s.Screen();
  ASSERT_TRUE(s.WaitForText("Don't Give Me Names")) << s.Screen();
  // One picture, taken after the title has appeared, serves all the texts below, so they are
  // checked as shown together.
  const std::string screen = s.Screen();
  // The leading blanks belong to the right-aligned fields: " 15" is the number of titles in three
  // places, "    4" the CD number in five.
  for (const char* text : {"Guano Apes", "57:27", "2000", "Rock", " 15", "    4"}) {
    EXPECT_TRUE(Has(screen, text)) << text << "\n" << screen;
  }
  // Read while the dialog is still open, this shows that filling the fields alone does not touch
  // the table.
  EXPECT_FALSE(Has(Records("CD1.DBF"), "Guano Apes")) << "nothing stored before the save";
  s.SendKeys({"M-p"});
  ASSERT_TRUE(s.WaitForText("Songs der CD 4: Don't Give Me Names")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("Innocent Greed")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("3:51")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("Dödel Up")) << s.Screen();
  s.SendKeys({"M-f"});  // "Fertig": every song of the disc is stored
  ASSERT_TRUE(s.WaitForText("Letzte Nr.:    4")) << s.Screen();
  // The first M-f left the song dialog for the CD dialog; this second one saves the CD and returns
  // to the record window.
  s.SendKeys({"M-f"});
  ASSERT_TRUE(s.WaitForText("Datensatz #")) << s.Screen();
  EXPECT_EQ(Quit(), 0);

  // The tables are read after the program has ended, so the check covers what it left on disk.
  const std::string cds = Records("CD1.DBF");
  // The fields are matched as one run of text, which ties them to the same record; separate
  // searches could be met by different CDs.
  EXPECT_TRUE(Has(cds,
                  R"("NR": "    4", "TITEL": "Don't Give Me Names", "INTERPRET": "Guano Apes", )"
                  R"("DAUER": "57:27", "JAHR": "2000", "ART": "C", "ANZTITEL": 15, )"
                  R"("STIL": "Rock")"))
      << cds;
  const std::string songs = Records("CD2.DBF");
  EXPECT_EQ(Count(songs, R"("CDNR": "    4")"), 15) << songs;
  // The first and the last song are checked in full, the count above covers those between. The
  // table pads the duration to five places, hence " 3:51".
  EXPECT_TRUE(Has(songs, R"("SONGNR": 1, "CDNR": "    4", "INTERPRET": "Guano Apes", )"
                         R"("TITEL": "Innocent Greed", "DAUER": " 3:51")"))
      << songs;
  EXPECT_TRUE(Has(songs, R"("SONGNR": 15, "CDNR": "    4", "INTERPRET": "Guano Apes", )"
                         R"("TITEL": "Open Your Eyes", "DAUER": " 5:08")"))
      << songs;
  EXPECT_EQ(
      std::system(
          (TmuxSession::BuildPath("kavelo-db") + " check '" + Dir() + "' >/dev/null 2>&1").c_str()),
      0);
}

TEST_F(ReadCdE2e, SeveralEntriesArePickedFromAListAndNothingIsStoredWithoutASave) {
  const fs::path folder = root_ / "cddb";
  test::WriteTwoGuanoEntries(folder);
  Settings(Image(), folder.string());
  TmuxSession& s = StartAndReadCd();
  ASSERT_TRUE(s.WaitForText("Einträge zur CD")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("Guano Apes - Zweite Pressung (2000) [CDDB-Ordner misc]"));
  EXPECT_TRUE(s.WaitForText("Guano Apes - Don't Give Me Names (2000) [CDDB-Ordner rock]"));
  // The list opens on its first entry, so one Down reaches the second; the title in the dialog
  // then proves which one was taken.
  s.SendKeys({"Down", "Enter"});
  ASSERT_TRUE(s.WaitForText("Angaben bearbeiten")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("Don't Give Me Names")) << s.Screen();
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForText("Datensatz #")) << s.Screen();
  EXPECT_EQ(Quit(), 0);
  // Both tables are checked, because CDs and songs are stored separately.
  EXPECT_FALSE(Has(Records("CD1.DBF"), "Guano Apes"));
  EXPECT_FALSE(Has(Records("CD2.DBF"), "Innocent Greed"));
}

TEST_F(ReadCdE2e, ADiscNoSourceKnowsOpensWithItsDurationsOnly) {
  // The folder "leer" is never created, so no local entry can match the disc.
  Settings(Image(), (root_ / "leer").string());
  TmuxSession& s = StartAndReadCd();
  ASSERT_TRUE(s.WaitForText("Diese CD ist in keiner Quelle verzeichnet.")) << s.Screen();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Angaben bearbeiten")) << s.Screen();
  // The total time comes from the disc image's track offsets and lead-out, not from an entry.
  EXPECT_TRUE(s.WaitForText("57:27")) << s.Screen();
  EXPECT_TRUE(Has(s.Screen(), " 15")) << s.Screen();
  EXPECT_FALSE(Has(s.Screen(), "Unbekannte CD")) << s.Screen();
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForText("Datensatz #")) << s.Screen();
  EXPECT_EQ(Quit(), 0);
}

TEST_F(ReadCdE2e, NoDiscIsSaidWithTheDriveAfterTheSettingsFilesFaults) {
  const std::string missing = (root_ / "fehlt.cue").string();
  Settings(missing, kFixture);
  // Appending keeps the lines Settings wrote; it must follow that call, which would otherwise
  // truncate the file again.
  std::ofstream(root_ / "config" / "kavelo" / "kavelo.conf", std::ios::app) << "farbe = blau\n";
  TmuxSession& s = StartAndReadCd();
  // The two messages come one after the other: closing the one about the settings brings up the
  // one about the drive, so a faulty line does not stop the reading.
  ASSERT_TRUE(s.WaitForText("Die Einstellungsdatei hat Fehler:")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("unbekannte Angabe \"farbe\"")) << s.Screen();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Keine CD zu lesen: gibt es nicht")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("fehlt.cue")) << s.Screen();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Datensatz #")) << s.Screen();
  EXPECT_FALSE(Has(s.Screen(), "Angaben bearbeiten"));
  EXPECT_EQ(Quit(), 0);
}

TEST_F(ReadCdE2e, WithoutTheModuleTheProgramSaysWhatIsMissingAndGoesOn) {
  // The program alone in a folder, without kavelo-media.so beside it or in its installed folder.
  fs::create_directories(root_ / "bin");
  // Copying the binary alone separates it from the module in the build folder.
  fs::copy_file(TmuxSession::BuildPath("kavelo"), root_ / "bin" / "kavelo");
  Settings(Image(), kFixture);
  // Taken before the start, so the comparison at the end covers the whole run, not just the
  // absence of one title.
  const std::string before = Records("CD1.DBF");
  TmuxSession& s = StartAndReadCd((root_ / "bin" / "kavelo").string());
  ASSERT_TRUE(s.WaitForText("CD einlesen geht nicht:")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("kavelo-media.so")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("installieren.")) << s.Screen();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Datensatz #")) << s.Screen();
  EXPECT_FALSE(Has(s.Screen(), "Angaben bearbeiten")) << s.Screen();
  EXPECT_EQ(Quit(), 0);
  EXPECT_EQ(Records("CD1.DBF"), before) << "nothing stored";
}

}  // namespace
}  // namespace kavelo::e2e
