// The user's settings file: where it is looked for, its keys and defaults, and the lines it
// cannot take, named with their line.

#include "platform/user_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kavelo {
namespace {

namespace fs = std::filesystem;

// Runs the settings reader on real files in a temporary directory whose name holds the process id,
// so test processes running side by side keep apart. SetUp makes the directory and sets HOME, Read
// writes a text and parses it, and TearDown removes the directory. HOME has to be set first,
// because the expected default paths and the expansion of ~ build on it.
class UserSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kavelo-settings-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    file_ = (dir_ / "kavelo.conf").string();
    ::setenv("HOME", "/home/anna", 1);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // The unnamed stream is destroyed at the end of its statement, which closes the file before it
  // is read. Opening truncates, so a second call replaces the earlier text.
  UserSettings Read(const std::string& text) {
    std::ofstream(file_) << text;
    return ReadUserSettings(file_);
  }
  fs::path dir_;
  std::string file_;
};

// The variable changes between the calls, so the path must be worked out afresh each time.
TEST_F(UserSettingsTest, TheFileIsLookedForUnderXdgConfigHomeElseUnderHome) {
  ::setenv("XDG_CONFIG_HOME", "/etc/xdg-anna", 1);
  EXPECT_EQ(UserSettingsPath(), "/etc/xdg-anna/kavelo/kavelo.conf");
  ::setenv("XDG_CONFIG_HOME", "relativ", 1);  // not absolute: left aside
  EXPECT_EQ(UserSettingsPath(), "/home/anna/.config/kavelo/kavelo.conf");
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(UserSettingsPath(), "/home/anna/.config/kavelo/kavelo.conf");
}

TEST_F(UserSettingsTest, AMissingFileGivesTheDefaults) {
  UserSettings s = ReadUserSettings((dir_ / "fehlt.conf").string());
  EXPECT_EQ(s.drive, "");
  EXPECT_EQ(s.cddbDir, "/home/anna/.cddb");
  EXPECT_FALSE(s.gnudb);
  EXPECT_FALSE(s.musicBrainz);
  EXPECT_EQ(s.gnudbUrl, kDefaultGnudbUrl);
  EXPECT_EQ(s.musicBrainzUrl, kDefaultMusicBrainzUrl);
  EXPECT_EQ(s.printer, "");
  // A file that does not exist is no problem to report.
  EXPECT_TRUE(s.problems.empty());
}

TEST_F(UserSettingsTest, ReadsEveryKey) {
  UserSettings s = Read(
      "# Kavelo\n\n  laufwerk = ~/rips/album.cue  \ncddb-ordner=/srv/cddb\n"
      "online = gnudb, musicbrainz\nadresse = anna@example.org\n"
      "gnudb-url = http://127.0.0.1:8080/cddb\nmusicbrainz-url = http://127.0.0.1:8080/ws/2\n"
      "drucker = |lp -o raw\n");
  // front() is evaluated only when the check fails, so never on an empty list.
  EXPECT_TRUE(s.problems.empty()) << s.problems.front();
  // The blanks around the value are gone and ~ became HOME.
  EXPECT_EQ(s.drive, "/home/anna/rips/album.cue");
  EXPECT_EQ(s.cddbDir, "/srv/cddb");
  EXPECT_TRUE(s.gnudb);
  EXPECT_TRUE(s.musicBrainz);
  EXPECT_EQ(s.address, "anna@example.org");
  EXPECT_EQ(s.gnudbUrl, "http://127.0.0.1:8080/cddb");
  EXPECT_EQ(s.musicBrainzUrl, "http://127.0.0.1:8080/ws/2");
  EXPECT_EQ(s.printer, "|lp -o raw");
}

TEST_F(UserSettingsTest, NamesTheLinesItCannotTake) {
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"laufwerk /dev/sr0\n", ", Zeile 1: keine Angabe \"Name = Wert\""},
      {"\nfarbe = blau\n", ", Zeile 2: unbekannte Angabe \"farbe\""},
      {"online = freedb\n", ", Zeile 1: unbekannter Online-Dienst \"freedb\""},
  };
  for (const auto& c : cases) {
    UserSettings s = Read(c.text);
    // ASSERT ends the test here, before problems[0] could be read from an empty list.
    ASSERT_EQ(s.problems.size(), 1u) << c.text;
    EXPECT_NE(s.problems[0].find(file_ + c.problem), std::string::npos) << s.problems[0];
  }
  // "nein" is a valid value that turns both services off, unlike the unknown "freedb".
  UserSettings none = Read("online = nein\n");
  EXPECT_FALSE(none.gnudb || none.musicBrainz);
  EXPECT_TRUE(none.problems.empty());
}

}  // namespace
}  // namespace kavelo
