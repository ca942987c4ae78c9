// Printing on the real program in tmux: the three lists of a demo catalogue of five CDs
// compared byte for byte with the expected files in tests/fixtures/printing (the date there is
// "TT.MM.JJJJ"), the range dialog's refusals, the printer settings reaching CDP.INI and the next
// print, and the printer targets of KAVELO_PRINTER: a command, and targets that fail.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_texts.h"
#include "tmux_session.h"

namespace kavelo::e2e {
namespace {

namespace fs = std::filesystem;

std::string DateText(std::time_t t) {
  char text[16];
  std::strftime(text, sizeof text, "%d.%m.%Y", std::localtime(&t));
  return text;
}

// The expected file with the date of day filled in.
std::string Expected(const std::string& name, const std::string& date) {
  std::string bytes =
      ReadAll((fs::path(KAVELO_SOURCE_DIR) / "tests/fixtures/printing" / name).string());
  const std::string mark = "TT.MM.JJJJ";
  for (std::size_t at = bytes.find(mark); at != std::string::npos; at = bytes.find(mark, at)) {
    bytes.replace(at, mark.size(), date);
  }
  return bytes;
}

// CDP.INI with SavedRecNo 1 and the three printer settings (layout in store/settings_record.h).
std::string SettingsBytes(const std::string& start, const std::string& reset, int lines) {
  std::string rec(145, '\0');
  rec[0] = 1;
  rec[4] = static_cast<char>(start.size());
  rec.replace(5, start.size(), start);
  rec[133] = static_cast<char>(reset.size());
  rec.replace(134, reset.size(), reset);
  rec[144] = static_cast<char>(lines);
  return rec;
}

// A demo catalogue of five CDs with the start sequence "#27(s10H", the matrix reset and six
// lines per page, and the program running on it.
class PrintCatalogue {
 public:
  PrintCatalogue() {
    std::string templ = (fs::temp_directory_path() / "kavelo_e2e_print_XXXXXX").string();
    if (::mkdtemp(templ.data()) == nullptr) return;
    dir_ = templ;
    std::string command =
        TmuxSession::BuildPath("kavelo-db") + " demo '" + dir_.string() + "' 5 >/dev/null 2>&1";
    made_ = std::system(command.c_str()) == 0;
    std::ofstream(dir_ / "CDP.INI", std::ios::binary) << SettingsBytes("#27(s10H", "#27@", 6);
  }
  PrintCatalogue(const PrintCatalogue&) = delete;
  PrintCatalogue& operator=(const PrintCatalogue&) = delete;
  ~PrintCatalogue() {
    session_.reset();
    // A program ended by the closed terminal may still be writing CDP.INI for a moment.
    if (dir_.empty()) return;
    PollUntil(TmuxSession::kDefaultTimeoutMs, [&] {
      std::error_code error;
      fs::remove_all(dir_, error);
      return !error;
    });
  }

  bool Made() const { return made_; }
  const fs::path& Dir() const { return dir_; }

  // Starts the program (with KAVELO_PRINTER set when printer is not empty) and closes the
  // about box.
  TmuxSession& Start(const std::string& printer = "") {
    session_.reset();
    TmuxOptions options;
    options.binary = TmuxSession::BuildPath("kavelo");
    options.workDir = dir_.string();
    if (!printer.empty()) options.env.push_back({"KAVELO_PRINTER", printer});
    session_ = std::make_unique<TmuxSession>(options);
    if (session_->WaitForText("CD - Verwaltung")) session_->SendKeys({"Enter"});
    session_->WaitForText("Datensatz #");
    return *session_;
  }

  // The table and index files with their bytes.
  std::map<std::string, std::string> Tables() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      const std::string ext = entry.path().extension().string();
      if (ext == ".DBF" || ext == ".IND")
        files[entry.path().filename()] = ReadAll(entry.path().string());
    }
    return files;
  }

  // Waits until the file holds what the test expects (a bounded wait).
  bool WaitForBytes(const std::string& name, const std::string& bytes) const {
    return PollUntil(TmuxSession::kDefaultTimeoutMs, [&] {
      return fs::exists(dir_ / name) && ReadAll((dir_ / name).string()) == bytes;
    });
  }
  std::string Printed(const std::string& name = "LPT1.PRN") const {
    return ReadAll((dir_ / name).string());
  }

 private:
  fs::path dir_;
  bool made_ = false;
  std::unique_ptr<TmuxSession> session_;
};

class PrintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux fehlt";
    for (const char* program : {"kavelo", "kavelo-db"}) {
      if (!fs::exists(TmuxSession::BuildPath(program))) GTEST_SKIP() << program << " fehlt";
    }
    ASSERT_TRUE(catalogue_.Made());
    today_ = DateText(std::time(nullptr));
  }
  // The expected bytes, with the date of the start of the test or of the day after (a test
  // that runs over midnight).
  bool PrintedAs(const std::string& expectedName, const std::string& file = "LPT1.PRN") {
    if (catalogue_.WaitForBytes(file, Expected(expectedName, today_))) return true;
    return catalogue_.Printed(file) ==
           Expected(expectedName, DateText(std::time(nullptr) + 24 * 3600));
  }

  PrintCatalogue catalogue_;
  std::string today_;
};

TEST_F(PrintingTest, CdListInTitleOrder) {
  TmuxSession& s = catalogue_.Start();
  s.SendKeys({"M-a", "c"});
  ASSERT_TRUE(s.WaitForText(" Listen-Bereich ")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("Von        1")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("Bis        5")) << s.Screen();
  // The dialog's help context is the menu entry's: the status line shows its hint.
  EXPECT_TRUE(s.WaitForText("Liste aller erfaßten CDs drucken")) << s.Screen();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Listen-Sort")) << s.Screen();
  s.SendKeys({"Down", "Enter"});
  EXPECT_TRUE(PrintedAs("cd_list_title.prn")) << catalogue_.Printed();
  // Printed again, by number: the file is made anew.
  s.SendKeys({"M-a", "c"});
  ASSERT_TRUE(s.WaitForText(" Listen-Bereich ")) << s.Screen();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Listen-Sort")) << s.Screen();
  s.SendKeys({"Enter"});
  EXPECT_TRUE(PrintedAs("cd_list_number.prn")) << catalogue_.Printed();
  s.SendKeys({"M-x"});
  EXPECT_EQ(s.WaitExit(), 0);
}

TEST_F(PrintingTest, SongListAndPerformerList) {
  TmuxSession& s = catalogue_.Start();
  s.SendKeys({"M-a", "s"});
  ASSERT_TRUE(s.WaitForText(" Listen-Bereich ")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("Songtitel bestimmter CDs drucken")) << s.Screen();
  s.SendKeys({"Enter"});
  EXPECT_TRUE(PrintedAs("song_list.prn")) << catalogue_.Printed();
  s.SendKeys({"M-a", "i"});
  ASSERT_TRUE(s.WaitForText("Geben Sie bitte den/die Interpreten ein:")) << s.Screen();
  s.SendText("ER");  // in either case, anywhere in the name
  s.SendKeys({"Enter"});
  EXPECT_TRUE(PrintedAs("performer_list_er.prn")) << catalogue_.Printed();
  s.SendKeys({"M-x"});
  EXPECT_EQ(s.WaitExit(), 0);
}

TEST_F(PrintingTest, BackwardsAndMissingNumbersShowTheirMessagesAndTheDialogAgain) {
  const auto tables = catalogue_.Tables();
  TmuxSession& s = catalogue_.Start();
  s.SendKeys({"M-a", "c"});
  ASSERT_TRUE(s.WaitForText(" Listen-Bereich ")) << s.Screen();
  s.SendText("5");
  s.SendKeys({"Tab"});
  s.SendText("2");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Nein! Nicht rückwärts!")) << s.Screen();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Von        5")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("Bis        2")) << s.Screen();
  s.SendText("7");
  s.SendKeys({"Tab"});
  s.SendText("x9");
  s.SendKeys({"Enter"});  // "x9" has no digits in front: 0, a cancel
  ASSERT_TRUE(s.WaitForTextGone(" Listen-Bereich ")) << s.Screen();
  s.SendKeys({"M-a", "c"});
  ASSERT_TRUE(s.WaitForText(" Listen-Bereich ")) << s.Screen();
  s.SendText("7");
  s.SendKeys({"Tab"});
  s.SendText("9");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Nummer VON     7 gibts nicht!")) << s.Screen();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Nummer BIS     9 gibts nicht!")) << s.Screen();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText(" Listen-Bereich ")) << s.Screen();
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForTextGone(" Listen-Bereich ")) << s.Screen();
  s.SendKeys({"M-x"});
  EXPECT_EQ(s.WaitExit(), 0);
  EXPECT_FALSE(fs::exists(catalogue_.Dir() / "LPT1.PRN"));
  EXPECT_EQ(catalogue_.Tables(), tables);
}

TEST_F(PrintingTest, APerformerNoSongHasPrintsNothing) {
  TmuxSession& s = catalogue_.Start();
  s.SendKeys({"M-a", "i"});
  ASSERT_TRUE(s.WaitForText("Geben Sie bitte den/die Interpreten ein:")) << s.Screen();
  s.SendText("Niemand");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Interpret Niemand gibts nicht!")) << s.Screen();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForTextGone("gibts nicht!")) << s.Screen();
  s.SendKeys({"M-x"});
  EXPECT_EQ(s.WaitExit(), 0);
  EXPECT_FALSE(fs::exists(catalogue_.Dir() / "LPT1.PRN"));
}

TEST_F(PrintingTest, LaserSettingsReachCdpIniAndTheNextPrint) {
  TmuxSession& s = catalogue_.Start();
  s.SendKeys({"M-a", "d"});
  ASSERT_TRUE(s.WaitForText("Welchen Drucker benutzen Sie:")) << s.Screen();
  s.SendKeys({"Down", "Enter"});  // ~L~aser
  ASSERT_TRUE(s.WaitForText("Geben Sie bitte die Einstellungen ein:")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("#27E")) << s.Screen();
  // A broken code and 999 lines are named, and the dialog comes again.
  s.SendText("#4x");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Startsequenz: Code #4x ungültig!")) << s.Screen();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Geben Sie bitte die Einstellungen ein:")) << s.Screen();
  s.SendText("#27(s12H");
  s.SendKeys({"Tab", "Tab"});
  s.SendText("999");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Zeilen/Seite: nur 0 bis 255!")) << s.Screen();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Geben Sie bitte die Einstellungen ein:")) << s.Screen();
  s.SendKeys({"Tab", "Tab"});
  s.SendText("60");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForTextGone("Geben Sie bitte die Einstellungen ein:")) << s.Screen();
  s.SendKeys({"M-a", "c"});
  ASSERT_TRUE(s.WaitForText(" Listen-Bereich ")) << s.Screen();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Listen-Sort")) << s.Screen();
  s.SendKeys({"Enter"});
  // The new start sequence first, sixty lines a page (all five CDs on one), the laser reset.
  EXPECT_TRUE(PrintedAs("cd_list_laser.prn")) << catalogue_.Printed();
  s.SendKeys({"M-x"});
  EXPECT_EQ(s.WaitExit(), 0);
  const std::string ini = catalogue_.Printed("CDP.INI");
  ASSERT_EQ(ini.size(), 145u);
  EXPECT_EQ(ini.substr(4, 9), "\x08#27(s12H");
  EXPECT_EQ(ini.substr(133, 5), "\x04#27E");
  EXPECT_EQ(static_cast<uint8_t>(ini[144]), 60);
}

TEST_F(PrintingTest, ACommandGetsTheSameBytesAsTheFile) {
  TmuxSession& s = catalogue_.Start("|cat > out.prn");
  s.SendKeys({"M-a", "c"});
  ASSERT_TRUE(s.WaitForText(" Listen-Bereich ")) << s.Screen();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Listen-Sort")) << s.Screen();
  s.SendKeys({"Enter"});
  EXPECT_TRUE(PrintedAs("cd_list_number.prn", "out.prn")) << catalogue_.Printed("out.prn");
  EXPECT_FALSE(fs::exists(catalogue_.Dir() / "LPT1.PRN"));
  s.SendKeys({"M-x"});
  EXPECT_EQ(s.WaitExit(), 0);
}

TEST_F(PrintingTest, TargetsThatFailAskAndAbbruchReturnsToTheProgram) {
  const auto tables = catalogue_.Tables();
  const char* targets[] = {"|exit 1", "|kavelo-no-such-command-xyz", "/nonexistent-folder/x.prn",
                           "/dev/full"};
  for (const char* target : targets) {
    TmuxSession& s = catalogue_.Start(target);
    s.SendKeys({"M-a", "c"});
    ASSERT_TRUE(s.WaitForText(" Listen-Bereich ")) << target << s.Screen();
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForText("Listen-Sort")) << target << s.Screen();
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForText("Drucker nicht bereit!")) << target << s.Screen();
    EXPECT_TRUE(s.WaitForText("Nochmal versuchen?")) << target << s.Screen();
    s.SendKeys({"Enter"});  // OK: tried again, and it fails again
    ASSERT_TRUE(s.WaitForText("Drucker nicht bereit!")) << target << s.Screen();
    s.SendKeys({"Escape"});  // Abbruch
    ASSERT_TRUE(s.WaitForTextGone("Drucker nicht bereit!")) << target << s.Screen();
    EXPECT_EQ(s.Screen().find("Drucken"), std::string::npos) << target << s.Screen();
    s.SendKeys({"M-x"});
    EXPECT_EQ(s.WaitExit(), 0) << target;
  }
  EXPECT_FALSE(fs::exists(catalogue_.Dir() / "LPT1.PRN"));
  EXPECT_EQ(catalogue_.Tables(), tables);
}

TEST_F(PrintingTest, EscStopsACommandThatDoesNotEnd) {
  TmuxSession& s = catalogue_.Start("|cat >/dev/null; sleep 30");
  s.SendKeys({"M-a", "s"});
  ASSERT_TRUE(s.WaitForText(" Listen-Bereich ")) << s.Screen();
  s.SendKeys({"Enter"});
  // The print window stays while the printer keeps the print waiting.
  ASSERT_TRUE(s.WaitForText("Drucken")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("Song-Liste")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("Abbruch")) << s.Screen();
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForText("Abbruch durch ESC!")) << s.Screen();
  s.SendKeys({"Escape"});  // Abbruch: the command is stopped
  ASSERT_TRUE(s.WaitForTextGone("Drucken")) << s.Screen();
  EXPECT_EQ(s.Screen().find("Drucker nicht bereit!"), std::string::npos) << s.Screen();
  s.SendKeys({"M-x"});
  EXPECT_EQ(s.WaitExit(), 0);
}

TEST_F(PrintingTest, AResizeWhileThePrinterWaitsKeepsTheUsersCdInTheRecordWindow) {
  // The command takes every byte and then keeps the print waiting for its end: the tables
  // stand on the list's last CD, the user on the first.
  TmuxSession& s = catalogue_.Start("|cat >/dev/null; sleep 30");
  ASSERT_TRUE(s.WaitForText("Klänge der Heimat")) << s.Screen();
  s.SendKeys({"M-a", "s"});
  ASSERT_TRUE(s.WaitForText(" Listen-Bereich ")) << s.Screen();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Drucken")) << s.Screen();
  s.Resize(100, 30);
  // Drawn anew at the new size: the status line on the last row.
  ASSERT_TRUE(PollUntil(TmuxSession::kDefaultTimeoutMs, [&] {
    return s.Row(29).find("Alt-X") != std::string::npos;
  })) << s.Screen();
  // Both windows are centred: the print window covers the middle of the record window, the
  // number on its left and the end of the remark on its right stay in sight.
  EXPECT_NE(s.Screen().find("Nummer:      1 "), std::string::npos) << s.Screen();
  EXPECT_NE(s.Screen().find("Käthe "), std::string::npos) << s.Screen();
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForText("Abbruch durch ESC!")) << s.Screen();
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForTextGone("Drucken")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("Klänge der Heimat")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("Geschenk von Oma Käthe")) << s.Screen();
  s.SendKeys({"M-x"});
  EXPECT_EQ(s.WaitExit(), 0);
}

}  // namespace
}  // namespace kavelo::e2e
