// The context help in a real terminal: F1 on the desktop, on a highlighted menu entry and in
// a dialog (the CD list, the title search) opens the help window "Hilfe" at the right topic;
// Tab and Enter follow a cross reference, Alt-F1 comes back, F1 inside does nothing, Esc
// closes it; without a help file F1 shows "Could not open help file."; after
// `cmake --install` the installed program finds the installed help file.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tmux_session.h"

namespace kavelo::e2e {
namespace {

namespace fs = std::filesystem;

constexpr int kDemoCds = 5;

int RunQuietly(const std::string& command) {
  const int status = std::system((command + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A demo catalogue in catalogue/ and a folder bin/ with a copy of the program, so that each
// test decides whether a help file lies beside it without touching the build folder.
class HelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux fehlt";
    std::string templ = (fs::temp_directory_path() / "kavelo-help-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    root_ = templ;
    fs::create_directories(root_ / "bin");
    ASSERT_EQ(RunQuietly(TmuxSession::BuildPath("kavelo-db") + " demo '" + Catalogue() + "' " +
                         std::to_string(kDemoCds)),
              0);
    fs::copy_file(TmuxSession::BuildPath("kavelo"), root_ / "bin" / "kavelo");
  }
  void TearDown() override {
    session_.reset();
    if (!root_.empty()) fs::remove_all(root_);
  }

  std::string Catalogue() const { return (root_ / "catalogue").string(); }
  void HelpFileBesideTheProgram() {
    fs::copy_file(TmuxSession::BuildPath("CDHELP.HLP"), root_ / "bin" / "CDHELP.HLP");
  }

  // Starts binary on the catalogue and closes the about box shown at start.
  TmuxSession& Start(const fs::path& binary) {
    TmuxOptions options;
    options.binary = binary.string();
    options.workDir = Catalogue();
    session_ = std::make_unique<TmuxSession>(options);
    EXPECT_TRUE(session_->Started());
    EXPECT_TRUE(session_->WaitForText("CD - Verwaltung")) << session_->Screen();
    session_->SendKeys({"Enter"});
    EXPECT_TRUE(session_->WaitForText("Datensatz #")) << session_->Screen();
    return *session_;
  }
  TmuxSession& Start() { return Start(root_ / "bin" / "kavelo"); }

  fs::path root_;
  std::unique_ptr<TmuxSession> session_;
};

constexpr const char* kHelpTitle = "═ Hilfe ═";

bool Shows(TmuxSession& s, const std::string& text) {
  return s.Screen().find(text) != std::string::npos;
}

TEST_F(HelpTest, F1OnTheDesktopTabEnterAltF1AndEsc) {
  HelpFileBesideTheProgram();
  TmuxSession& s = Start();
  s.SendKeys({"F1"});
  ASSERT_TRUE(s.WaitForText("CD - Verwaltung: Übersicht")) << s.Screen();
  EXPECT_TRUE(Shows(s, kHelpTitle)) << s.Screen();
  // F1 inside the help window does nothing: still the overview, one window.
  s.SendKeys({"F1"});
  EXPECT_TRUE(s.WaitForText("CD - Verwaltung: Übersicht")) << s.Screen();
  // The first reference is "Bearbeiten": Tab selects it, Enter follows it.
  s.SendKeys({"Tab", "Enter"});
  ASSERT_TRUE(s.WaitForText("Das Menü Bearbeiten")) << s.Screen();
  s.SendKeys({"M-F1"});
  ASSERT_TRUE(s.WaitForText("CD - Verwaltung: Übersicht")) << s.Screen();
  s.SendKeys({"Escape"});
  EXPECT_TRUE(s.WaitForTextGone(kHelpTitle)) << s.Screen();
  EXPECT_TRUE(Shows(s, "Datensatz #")) << s.Screen();
  // The program goes on: Alt-X ends it normally.
  s.SendKeys({"M-x"});
  EXPECT_EQ(s.WaitExit(), 0);
}

TEST_F(HelpTest, TheMouseScrollsAndADoubleClickFollowsAReference) {
  HelpFileBesideTheProgram();
  TmuxSession& s = Start();
  s.SendKeys({"F1"});
  ASSERT_TRUE(s.WaitForText("CD - Verwaltung: Übersicht")) << s.Screen();
  // The wheel scrolls the text up: the title line leaves the window.
  s.SendSgrMouse(65, 40, 10, false);
  EXPECT_TRUE(s.WaitForTextGone("CD - Verwaltung: Übersicht")) << s.Screen();
  s.SendKeys({"Home"});
  ASSERT_TRUE(s.WaitForText("CD - Verwaltung: Übersicht")) << s.Screen();
  // A double click on the reference "Suchen" (the second on its row) follows it.
  int row = -1;
  std::size_t column = std::string::npos;
  for (int y = 0; y < 25 && row < 0; ++y) {
    const std::string text = s.Row(y);
    if (text.find("Menüs") != std::string::npos && text.find("Suchen") != std::string::npos) {
      row = y;
      column = text.find("Suchen");
    }
  }
  ASSERT_GE(row, 0) << s.Screen();
  // Columns count cells; the row text is UTF-8, so count the characters before the word.
  const std::string before = s.Row(row).substr(0, column);
  int x = 0;
  for (unsigned char c : before) x += (c & 0xC0) != 0x80 ? 1 : 0;
  for (int click = 0; click < 2; ++click) {
    s.SendSgrMouse(0, x + 1, row, false);
    s.SendSgrMouse(0, x + 1, row, true);
  }
  EXPECT_TRUE(s.WaitForText("Das Menü Suchen")) << s.Screen();
}

TEST_F(HelpTest, F1OnAHighlightedMenuEntryShowsItsTopic) {
  HelpFileBesideTheProgram();
  TmuxSession& s = Start();
  struct Case {
    std::string openKey;
    int downs;
    std::string topic;
    std::string lastEntry;  // shows while the menu box is open
  };
  const Case cases[] = {
      {"M-b", 1, "Neue CD (F5)", "Farben"},
      {"M-b", 5, "Schreibt die Tabelle der CDs", "Farben"},
      {"M-s", 4, "Filter (ART) ein", "Weitersuchen Interpret"},
      {"M-a", 3, "Zuerst wählen Sie die Art des Druckers", "Interpreten-Liste"},
  };
  for (const Case& c : cases) {
    s.SendKeys({c.openKey});
    for (int i = 0; i < c.downs; ++i) s.SendKeys({"Down"});
    s.SendKeys({"F1"});
    EXPECT_TRUE(s.WaitForText(c.topic)) << c.topic << "\n" << s.Screen();
    // Esc closes the help window and leaves the menu open; one key at a time, as a lone Esc
    // is told from the start of a key sequence by the pause after it.
    s.SendKeys({"Escape"});
    EXPECT_TRUE(s.WaitForTextGone(kHelpTitle)) << s.Screen();
    EXPECT_TRUE(Shows(s, c.lastEntry)) << s.Screen();
    s.SendKeys({"Escape"});
    EXPECT_TRUE(s.WaitForTextGone(c.lastEntry)) << s.Screen();
    s.SendKeys({"Escape"});
    EXPECT_TRUE(s.WaitForText("F1 Hilfe")) << s.Screen();
  }
}

TEST_F(HelpTest, F1InADialogShowsTheDialogsTopicAndLeavesTheDialogOpen) {
  HelpFileBesideTheProgram();
  TmuxSession& s = Start();
  struct Case {
    std::vector<std::string> open;
    std::string dialog;  // shows while the dialog is open
    std::string topic;
  };
  const Case cases[] = {
      {{"F2"}, "Übersichts-Liste", "Eine Zeile je CD, in der Reihenfolge"},
      {{"M-s", "Enter"}, "Geben Sie bitte den Titel", "Geben Sie den Titel der CD"},
  };
  for (const Case& c : cases) {
    s.SendKeys(c.open);
    ASSERT_TRUE(s.WaitForText(c.dialog)) << s.Screen();
    s.SendKeys({"F1"});
    EXPECT_TRUE(s.WaitForText(c.topic)) << c.topic << "\n" << s.Screen();
    s.SendKeys({"Escape"});
    EXPECT_TRUE(s.WaitForTextGone(kHelpTitle)) << s.Screen();
    EXPECT_TRUE(Shows(s, c.dialog)) << s.Screen();
    s.SendKeys({"Escape"});
    EXPECT_TRUE(s.WaitForTextGone(c.dialog)) << s.Screen();
  }
}

// The program's own dialogs: the status line offers F1 and Esc, and F1 shows each one's topic.
TEST_F(HelpTest, F1InEachOwnDialogShowsItsTopicAndTheStatusLineOffersHelpAndCancel) {
  HelpFileBesideTheProgram();
  TmuxSession& s = Start();
  struct Case {
    std::vector<std::string> open;
    std::string dialog;  // shows while the dialog is open
    std::string topic;   // the topic's title, or a line of it
    std::vector<std::string> close;
  };
  const Case cases[] = {
      {{"F7"}, "Angaben bearbeiten", "CD ändern (F7)", {"Escape"}},
      {{"F5"}, "Angaben bearbeiten", "Neue CD (F5)", {"Escape"}},
      {{"F7", "M-p"}, "Songs der CD 1", "Der Dialog \"Songs der CD ...\" folgt", {"M-f"}},
      {{"M-a", "d"},
       "Welchen Drucker benutzen Sie",
       "Wählen Sie die Art Ihres Druckers",
       {"Escape"}},
      {{"M-a", "c", "Enter"},
       "Wie soll die Liste sortiert werden",
       "Wählen Sie, wie die CD-Liste",
       {"Escape"}},
      {{"M-s", "Enter"}, "Geben Sie bitte den Titel", "Geben Sie den Titel der CD", {"Escape"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.topic);
    for (const std::string& key : c.open) {
      s.SendKeys({key});
      if (key == "F7") {
        ASSERT_TRUE(s.WaitForText("Angaben bearbeiten")) << s.Screen();
      }
      if (key == "c") {
        ASSERT_TRUE(s.WaitForText(" Listen-Bereich ")) << s.Screen();
      }
    }
    ASSERT_TRUE(s.WaitForText(c.dialog)) << s.Screen();
    EXPECT_NE(s.Row(24).find("F1 Hilfe"), std::string::npos) << s.Row(24);
    EXPECT_NE(s.Row(24).find("Esc Abbruch"), std::string::npos) << s.Row(24);
    s.SendKeys({"F1"});
    EXPECT_TRUE(s.WaitForText(c.topic)) << s.Screen();
    EXPECT_TRUE(Shows(s, kHelpTitle)) << s.Screen();
    s.SendKeys({"Escape"});
    EXPECT_TRUE(s.WaitForTextGone(kHelpTitle)) << s.Screen();
    s.SendKeys(c.close);
    EXPECT_TRUE(s.WaitForTextGone(c.dialog)) << s.Screen();
    EXPECT_TRUE(s.WaitForText("Datensatz #")) << s.Screen();
  }
}

// The range dialog takes its help context from the menu entry that opened it.
TEST_F(HelpTest, F1InTheRangeDialogShowsTheTopicOfItsList) {
  HelpFileBesideTheProgram();
  TmuxSession& s = Start();
  struct Case {
    int downs;  // in the menu "Ausgabe"
    std::string topic;
  };
  const Case cases[] = {{0, "CD-Liste drucken"}, {1, "Song-Liste drucken"}};
  for (const Case& c : cases) {
    s.SendKeys({"M-a"});
    ASSERT_TRUE(s.WaitForText("Interpreten-Liste")) << s.Screen();
    for (int i = 0; i < c.downs; ++i) s.SendKeys({"Down"});
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForText(" Listen-Bereich ")) << s.Screen();
    s.SendKeys({"F1"});
    EXPECT_TRUE(s.WaitForText(c.topic)) << c.topic << "\n" << s.Screen();
    s.SendKeys({"Escape"});
    EXPECT_TRUE(s.WaitForTextGone(kHelpTitle)) << s.Screen();
    EXPECT_TRUE(Shows(s, " Listen-Bereich ")) << s.Screen();
    s.SendKeys({"Escape"});
    EXPECT_TRUE(s.WaitForTextGone(" Listen-Bereich ")) << s.Screen();
  }
}

TEST_F(HelpTest, WithoutAHelpFileF1ShowsTheErrorBoxAndTheProgramGoesOn) {
  TmuxSession& s = Start();
  s.SendKeys({"F1"});
  ASSERT_TRUE(s.WaitForText("Could not open help file.")) << s.Screen();
  EXPECT_TRUE(Shows(s, "Fehler")) << s.Screen();
  s.SendKeys({"Enter"});
  s.SendKeys({"M-b"});
  ASSERT_TRUE(s.WaitForText("Reorganisation")) << s.Screen();
  s.SendKeys({"F1"});
  ASSERT_TRUE(s.WaitForText("Could not open help file.")) << s.Screen();
  s.SendKeys({"Enter"});
  EXPECT_TRUE(s.WaitForTextGone("Could not open help file.")) << s.Screen();
  s.SendKeys({"M-x"});
  EXPECT_EQ(s.WaitExit(), 0);
}

TEST_F(HelpTest, ADamagedHelpFileShowsTheErrorBox) {
  HelpFileBesideTheProgram();
  fs::resize_file(root_ / "bin" / "CDHELP.HLP", 100);
  TmuxSession& s = Start();
  s.SendKeys({"F1"});
  EXPECT_TRUE(s.WaitForText("Could not open help file.")) << s.Screen();
}

TEST_F(HelpTest, TheInstalledProgramFindsTheInstalledHelpFile) {
  const fs::path prefix = root_ / "prefix";
  ASSERT_EQ(RunQuietly("cmake --install '" + std::string(KAVELO_BUILD_DIR) + "' --prefix '" +
                       prefix.string() + "'"),
            0);
  EXPECT_TRUE(fs::exists(prefix / "bin" / "kavelo-db"));
  ASSERT_TRUE(fs::exists(prefix / "share" / "kavelo" / "CDHELP.HLP"));
  TmuxSession& s = Start(prefix / "bin" / "kavelo");
  s.SendKeys({"F1"});
  EXPECT_TRUE(s.WaitForText("CD - Verwaltung: Übersicht")) << s.Screen();
}

}  // namespace
}  // namespace kavelo::e2e
