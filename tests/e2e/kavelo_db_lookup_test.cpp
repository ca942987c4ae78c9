// read-cd and discid on disc images as a user runs them: the identifiers, the local CDDB
// folder filling in every title, several matches listed and one picked (with --pick, or
// asked on a terminal), no match, and the online services asked only when allowed, here a
// gnudb on the loopback named in the settings file. The stored records are read back with
// python3-dbfread.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "disc/guano_entries.h"
#include "disc/loopback_server.h"
#include "disc/toc_image.h"
#include "e2e_texts.h"
#include "tmux_session.h"

namespace kavelo::e2e {
namespace {

namespace fs = std::filesystem;

// Every test runs the built tool through a shell against a generated cue image of one 15-track
// disc and judges its exit code, its two output streams and the stored tables. The fixture
// prepares an empty catalogue, the image and a private settings folder before each test, so a test
// only writes settings or CDDB entries and then runs the tool. Settings must be in place before
// the run that is to use them, and records are read back only after the tool has exited.
const std::string& kFixture = test::kCddbFixture;

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class KaveloDbLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep the folders of tests running side by side apart.
    root_ = fs::temp_directory_path() /
            ("kavelo-lookup-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A leftover catalogue would make the create below fail, as it refuses a folder that already
    // holds one.
    fs::remove_all(root_);
    fs::create_directories(root_ / "in");
    fs::create_directories(root_ / "config" / "kavelo");
    test::WriteTocImage(root_ / "in", "guano", test::kGuanoApesOffsets, test::kGuanoApesLeadOut,
                        "0724384260927");
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
    // catalogue.
    ASSERT_EQ(Run("create " + Dir()).code, 0);
  }
  void TearDown() override { fs::remove_all(root_); }

  // The tool with the settings file of this test (and no other) and standard input empty.
  ToolRun Run(const std::string& args) {
    // The cd lets tests name the image simply guano.cue, while the catalogue path is absolute.
    // With /dev/null as input there is no terminal to ask on, so several matches end in a refusal
    // instead of a question.
    return RunCaught("cd " + In() + " && XDG_CONFIG_HOME=" + (root_ / "config").string() + " " +
                         TmuxSession::BuildPath("kavelo-db") + " " + args + " </dev/null",
                     (root_ / "tool").string());
  }
  // Replaces the whole file, so keys of an earlier call are gone. The temporary stream closes at
  // the end of the statement, before a following Run reads the file.
  void Settings(const std::string& text) {
    std::ofstream(root_ / "config" / "kavelo" / "kavelo.conf") << text;
  }
  // Returns the text the reader script prints for one table. A failing script is reported without
  // ending the test, and the caller still gets the output.
  std::string Records(const std::string& table) {
    std::string command = std::string("/usr/bin/python3 ") + KAVELO_SOURCE_DIR +
                          "/tests/store/interop/read_dbf.py " + (root_ / "cat" / table).string();
    int code = -1;
    std::string out = CommandOutput(command, &code);
    EXPECT_EQ(code, 0);
    return out;
  }
  // A CDDB folder with two entries for the Guano Apes disc, in rock/ and misc/.
  std::string TwoEntries() {
    const fs::path folder = root_ / "cddb";
    test::WriteTwoGuanoEntries(folder);
    return folder.string();
  }
  std::string Dir() const { return (root_ / "cat").string(); }
  std::string In() const { return (root_ / "in").string(); }
  fs::path root_;
};

TEST_F(KaveloDbLookupTest, DiscidPrintsTheIdentifiersOfTheImage) {
  ToolRun run = Run("discid guano.cue");
  ASSERT_EQ(run.code, 0) << run.err;
  // The CDDB-ID can be checked by hand: its last byte 0f is the 15 tracks, and the middle 0d77 is
  // 3447 seconds, the 57:27 that read-cd stores as DAUER.
  EXPECT_EQ(run.out,
            "CDDB-ID: b60d770f\nMusicBrainz-ID: TqvKjMu7dMliSfmVEBtrL7sBSno-\n"
            "Katalognummer: 0724384260927\n");
  ToolRun missing = Run("discid fehlt.cue");
  EXPECT_EQ(missing.code, 1);
  EXPECT_TRUE(Has(missing.err, "kavelo-db: fehlt.cue: gibt es nicht")) << missing.err;
}

TEST_F(KaveloDbLookupTest, ReadCdWithTheCddbFolderFillsInEveryTitle) {
  ToolRun run = Run("read-cd " + Dir() + " guano.cue --cddb-dir " + kFixture);
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_TRUE(Has(run.out, "CDDB-ID: b60d770f\n")) << run.out;
  EXPECT_TRUE(Has(run.out, "Eintrag aus CDDB-Ordner rock.")) << run.out;
  EXPECT_TRUE(Has(run.out, "CD 1 gespeichert: Don't Give Me Names (15 Titel)")) << run.out;
  std::string cds = Records("CD1.DBF");
  // The adjacent literals join into one string, so the fields must follow each other in exactly
  // this order and spacing.
  EXPECT_TRUE(Has(cds, R"("TITEL": "Don't Give Me Names", "INTERPRET": "Guano Apes", )"
                       R"("DAUER": "57:27", "JAHR": "2000", "ART": "C", "ANZTITEL": 15, )"
                       R"("STIL": "Rock")"))
      << cds;
  std::string songs = Records("CD2.DBF");
  // The search is case-sensitive: the field name TITEL does not match, only a stored value holding
  // "Titel " would.
  EXPECT_FALSE(Has(songs, "Titel ")) << songs;
  // SONGNR is a number, but CDNR is text, right-aligned to five characters.
  EXPECT_TRUE(Has(songs, R"("SONGNR": 1, "CDNR": "    1", "INTERPRET": "Guano Apes", )"
                         R"("TITEL": "Innocent Greed", "DAUER": "3:51")"))
      << songs;
  EXPECT_TRUE(Has(songs, R"("TITEL": "Dödel Up")")) << songs;
  EXPECT_TRUE(Has(songs, R"("SONGNR": 15, "CDNR": "    1", "INTERPRET": "Guano Apes", )"
                         R"("TITEL": "Open Your Eyes", "DAUER": "5:08")"))
      << songs;
}

TEST_F(KaveloDbLookupTest, TheCddbFolderOfTheSettingsIsTakenAndNoMatchKeepsTheDiscsTitles) {
  Settings("cddb-ordner = " + kFixture + "\n");
  ToolRun run = Run("read-cd " + Dir() + " guano.cue --dry-run");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_TRUE(Has(run.out, "Eintrag aus CDDB-Ordner rock.")) << run.out;
  // This folder is never created: a missing CDDB folder counts as no match, not as an error. The
  // CD stored next gets number 1, so the dry run before it took none.
  Settings("cddb-ordner = " + (root_ / "leer").string() + "\n");
  ToolRun none = Run("read-cd " + Dir() + " guano.cue");
  ASSERT_EQ(none.code, 0) << none.err;
  EXPECT_TRUE(Has(none.out, "Kein Eintrag zu dieser CD gefunden")) << none.out;
  EXPECT_TRUE(Has(none.out, "CD 1 gespeichert: Unbekannte CD (15 Titel)")) << none.out;
}

TEST_F(KaveloDbLookupTest, SeveralMatchesAreListedAndOneIsPicked) {
  const std::string folder = TwoEntries();
  ToolRun refused = Run("read-cd " + Dir() + " guano.cue --cddb-dir " + folder);
  EXPECT_EQ(refused.code, 1);
  // The list goes to standard output and the refusal to standard error. Its order, misc before
  // rock, fixes what --pick 1 and 2 mean below.
  EXPECT_TRUE(Has(refused.out,
                  "2 Einträge gefunden:\n"
                  "  1. Guano Apes - Zweite Pressung (2000) [CDDB-Ordner misc]\n"
                  "  2. Guano Apes - Don't Give Me Names (2000) [CDDB-Ordner rock]\n"))
      << refused.out;
  EXPECT_TRUE(Has(refused.err, "mehrere Einträge gefunden: einen mit --pick N wählen"))
      << refused.err;
  // Checked before the successful pick adds a record: the refused run must leave no live one.
  EXPECT_FALSE(Has(Records("CD1.DBF"), "\"deleted\": false"));

  ToolRun tooFar = Run("read-cd " + Dir() + " guano.cue --pick 3 --cddb-dir " + folder);
  EXPECT_EQ(tooFar.code, 1);
  EXPECT_TRUE(Has(tooFar.err, "--pick 3: es gibt nur 2 Einträge")) << tooFar.err;

  // Picks the misc entry, and the CD is number 1, so neither refused run used up a number.
  ToolRun picked = Run("read-cd " + Dir() + " guano.cue --pick 1 --cddb-dir " + folder);
  ASSERT_EQ(picked.code, 0) << picked.err;
  EXPECT_TRUE(Has(picked.out, "CD 1 gespeichert: Zweite Pressung (15 Titel)")) << picked.out;
}

TEST_F(KaveloDbLookupTest, OnATerminalTheToolAsksWhichMatch) {
  if (!TmuxAvailable()) GTEST_SKIP() << "tmux fehlt";
  const std::string folder = TwoEntries();
  TmuxOptions o;
  o.binary = TmuxSession::BuildPath("kavelo-db");
  o.args = {"read-cd", Dir(), "guano.cue", "--cddb-dir", folder};
  o.workDir = In();
  o.env = {{"XDG_CONFIG_HOME", (root_ / "config").string()}};
  // The tmux session gives the tool a real terminal, which Run cannot.
  TmuxSession s(o);
  ASSERT_TRUE(s.WaitForText("Welcher Eintrag (1-2, leer: keiner)?")) << s.Screen();
  s.SendText("2");
  s.SendKeys({"Enter"});
  // Waiting for the exit ensures the record is written before the table is read.
  EXPECT_EQ(s.WaitExit(), 0) << s.Screen();
  EXPECT_TRUE(Has(Records("CD1.DBF"), R"("TITEL": "Don't Give Me Names")"));
}

TEST_F(KaveloDbLookupTest, GnudbIsAskedOnlyWhenAllowed) {
  // Plays both steps of the CDDB protocol: a query is answered with one exact match (code 200),
  // any other request with the entry (code 210), ended by a line holding a single dot. The first
  // 200 in each reply is the HTTP status.
  test::LoopbackServer server([](const std::string& target) {
    if (Has(target, "cddb+query")) {
      return test::LoopbackReply{200, "200 rock b60d770f Guano Apes / Online\r\n", {}};
    }
    const std::string entry = test::GuanoEntryTitled("Aus dem Netz");
    return test::LoopbackReply{
        200, "210 rock b60d770f CD database entry follows\r\n" + entry + ".\r\n", {}};
  });
  const std::string empty = (root_ / "leer").string();
  Settings("adresse = anna@example.org\ngnudb-url = " + server.Url("/~cddb/cddb.cgi") +
           "\nmusicbrainz-url = " + server.Url("/ws/2") + "\ncddb-ordner = " + empty + "\n");
  ToolRun offline = Run("read-cd " + Dir() + " guano.cue --dry-run");
  ASSERT_EQ(offline.code, 0) << offline.err;
  EXPECT_TRUE(Has(offline.out, "Kein Eintrag")) << offline.out;
  // Addresses in the settings alone permit nothing. The dry run is not what keeps it offline,
  // since the last run here is dry too and does ask.
  EXPECT_TRUE(server.Requests().empty());

  ToolRun online = Run("read-cd " + Dir() + " guano.cue --online");
  ASSERT_EQ(online.code, 0) << online.err;
  EXPECT_TRUE(Has(online.out, "Eintrag aus gnudb rock.")) << online.out;
  EXPECT_TRUE(Has(online.out, "CD 1 gespeichert: Aus dem Netz (15 Titel)")) << online.out;
  // One query and one read. Both service addresses lead to this server, so a request to
  // MusicBrainz would raise the count.
  EXPECT_EQ(server.Requests().size(), 2u);

  // The online key gives the permission that --online gave above, so the next run needs no switch.
  Settings("online = gnudb\nadresse = anna@example.org\ngnudb-url = " +
           server.Url("/~cddb/cddb.cgi") + "\ncddb-ordner = " + empty + "\n");
  ToolRun allowed = Run("read-cd " + Dir() + " guano.cue --dry-run");
  EXPECT_TRUE(Has(allowed.out, "Eintrag aus gnudb rock.")) << allowed.out;
}

}  // namespace
}  // namespace kavelo::e2e
