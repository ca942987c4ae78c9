// The local CDDB folder: the Guano Apes entry of the fixture found by its ID, both folder
// layouts, entries of another disc under the same ID left out, a damaged one named, and a
// match filling in the disc's own CD.

#include "disc/cddb_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace kavelo {
namespace {

namespace fs = std::filesystem;

// KAVELO_SOURCE_DIR has to be defined as a string literal by the build, so the fixture is found
// whatever directory the test runs from.
const std::string kFixture = std::string(KAVELO_SOURCE_DIR) + "/tests/fixtures/cddb";

class CddbFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process ID and test name together keep parallel runs, and the tests of one run, out of each
    // other's folders.
    dir_ = fs::temp_directory_path() /
           ("kavelo-cddb-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Creates the parent folders first because an ofstream does not. The temporary stream closes at
  // the end of its statement, so the entry is complete on disk before a lookup reads it.
  void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  fs::path dir_;
};

// An entry of tracks tracks with the title given.
std::string Entry(int tracks, const std::string& dtitle) {
  std::string text = "# xmcd\n# Track frame offsets:\n";
  // Tracks start 7500 frames apart, 100 seconds at 75 frames a second. Three tracks give 150, 7650
  // and 15150, and the length below is 302 seconds, the leading 2 being the first 150 frames.
  for (int t = 0; t < tracks; ++t) text += "#  " + std::to_string(150 + t * 7500) + "\n";
  text +=
      "# Disc length: " + std::to_string(2 + tracks * 100) + " seconds\nDTITLE=" + dtitle + "\n";
  // TTITLE keys count from 0 while the song names count from 1, so TTITLE0 is "Lied 1".
  for (int t = 0; t < tracks; ++t)
    text += "TTITLE" + std::to_string(t) + "=Lied " + std::to_string(t + 1) + "\n";
  return text;
}

TEST_F(CddbFolderTest, FindsTheFixturesEntryByItsId) {
  DiscMatches found = LookUpCddbFolder(kFixture, "b60d770f", 15);
  EXPECT_TRUE(found.problems.empty());
  ASSERT_EQ(found.matches.size(), 1u);
  const DiscMatch& m = found.matches[0];
  EXPECT_EQ(m.source, "CDDB-Ordner rock");
  EXPECT_EQ(m.cd.interpret, "Guano Apes");
  EXPECT_EQ(m.cd.titel, "Don't Give Me Names");
  EXPECT_EQ(m.cd.jahr, "2000");
  EXPECT_EQ(m.cd.stil, "Rock");
  ASSERT_EQ(m.cd.songs.size(), 15u);
  EXPECT_EQ(m.cd.songs[4].titel, "Dödel Up");
  EXPECT_EQ(MatchLine(m), "Guano Apes - Don't Give Me Names (2000) [CDDB-Ordner rock]");
  // An ID without an entry and a folder that does not exist both give no matches.
  EXPECT_TRUE(LookUpCddbFolder(kFixture, "0a0b0c0d", 15).matches.empty());
  EXPECT_TRUE(LookUpCddbFolder((dir_ / "fehlt").string(), "b60d770f", 15).matches.empty());
}

TEST_F(CddbFolderTest, TakesBothLayoutsAndOnlyEntriesWithTheDiscsTrackCount) {
  Write(dir_ / "0a0b0c03", Entry(3, "Flach / Eins"));
  Write(dir_ / "misc" / "0a0b0c03", Entry(3, "Misc / Zwei"));
  // Has the same ID as the other two but four tracks. It is dropped without a problem, since it is
  // readable and merely describes another disc.
  Write(dir_ / "rock" / "0a0b0c03", Entry(4, "Andere CD / Vier Titel"));
  DiscMatches found = LookUpCddbFolder(dir_.string(), "0a0b0c03", 3);
  EXPECT_TRUE(found.problems.empty());
  ASSERT_EQ(found.matches.size(), 2u);
  // The entry directly in the folder comes first and has no category in its source; the one in a
  // subfolder carries that folder's name.
  EXPECT_EQ(found.matches[0].source, "CDDB-Ordner");
  EXPECT_EQ(found.matches[0].cd.titel, "Eins");
  EXPECT_EQ(found.matches[1].source, "CDDB-Ordner misc");
  EXPECT_EQ(found.matches[1].cd.interpret, "Misc");
}

TEST_F(CddbFolderTest, NamesADamagedEntryAndGoesOn) {
  // Without the frame offsets the entry counts as damaged. It must be reported with its path and
  // must not keep the rock entry from being found.
  Write(dir_ / "jazz" / "0a0b0c03", "DTITLE=ohne Offsets\n");
  Write(dir_ / "rock" / "0a0b0c03", Entry(3, "Gut / Lesbar"));
  DiscMatches found = LookUpCddbFolder(dir_.string(), "0a0b0c03", 3);
  ASSERT_EQ(found.matches.size(), 1u);
  ASSERT_EQ(found.problems.size(), 1u);
  EXPECT_NE(found.problems[0].find("CDDB-Ordner: " + (dir_ / "jazz" / "0a0b0c03").string()),
            std::string::npos)
      << found.problems[0];
}

TEST(DiscMatch, FillsInTheTextsAndKeepsTheDiscsTracksAndDurations) {
  ImportCd disc;
  disc.titel = "Unbekannte CD";
  disc.dauer = "05:00";
  disc.songs = {{0, "", "Titel 1", "2:00"}, {0, "", "Titel 2", "3:00"}};
  ImportCd match;
  match.titel = "Debil";
  match.interpret = "Die Ärzte";
  match.jahr = "1984";
  match.stil = "Punk";
  // One song against the disc's two: the first takes the match's title but keeps its own 2:00
  // rather than 9:99, and the second, with no counterpart, keeps "Titel 2".
  match.songs = {{0, "Die Ärzte", "Eins", "9:99"}};
  ImportCd cd = FilledIn(disc, match);
  EXPECT_EQ(cd.titel, "Debil");
  EXPECT_EQ(cd.interpret, "Die Ärzte");
  EXPECT_EQ(cd.jahr, "1984");
  EXPECT_EQ(cd.stil, "Punk");
  EXPECT_EQ(cd.dauer, "05:00");
  ASSERT_EQ(cd.songs.size(), 2u);
  EXPECT_EQ(cd.songs[0].titel, "Eins");
  EXPECT_EQ(cd.songs[0].dauer, "2:00");
  EXPECT_EQ(cd.songs[1].titel, "Titel 2");
}

}  // namespace
}  // namespace kavelo
