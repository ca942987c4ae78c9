// The list windows, the searches, delete and the Art filter on the real program in tmux, on
// demo catalogues made by kavelo-db (and a large one written by the benchmarks' generator).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_texts.h"
#include "tmux_session.h"

namespace kavelo::e2e {
namespace {

namespace fs = std::filesystem;

// Screen places (80x25): the overview's frame on row 1, its header on row 2, its lines from
// row 3, starting at column 4 (dialog column 1, list column 3, one column of indent).
constexpr int kOverviewFrameRow = 1;
constexpr int kOverviewHeaderRow = 2;
constexpr int kFirstLineRow = 3;
constexpr int kLineColumn = 4;
constexpr int kSongsButtonRow = 20;
// A cell on the button in the record window. Click takes the column first and the row second, the
// reverse of the order here.
constexpr int kSongsButtonColumn = 44;

// The number field as the record window prints it. Right alignment in five cells keeps the text
// for 5 from matching a screen that shows 50.
std::string NumberField(int nr) {
  return "Nummer:  " + RightAligned(nr, 5);
}

// Reads whitespace-separated integers and stops at the first thing that is none. Output that does
// not begin with a number gives an empty vector.
std::vector<int> Numbers(const std::string& text) {
  std::vector<int> numbers;
  std::istringstream in(text);
  for (int n; in >> n;) numbers.push_back(n);
  return numbers;
}

// A catalogue in a folder of its own, and the program running on it.
class Catalogue {
 public:
  // A demo catalogue of count CDs (kavelo-db demo), or with generated, the benchmarks'
  // generator's catalogue of count CDs with its index files.
  Catalogue(int count, bool generated) {
    // mkdtemp writes the final name over the XXXXXX in this buffer. If it fails, dir_ stays empty
    // and made_ false, so START_ON stops the test and the destructor deletes nothing.
    std::string templ = (fs::temp_directory_path() / "kavelo_e2e_lists_XXXXXX").string();
    if (::mkdtemp(templ.data()) == nullptr) return;
    dir_ = templ;
    const std::string quoted = "'" + dir_ + "'";
    // The generator is given no folder, so the shell changes into the new one first. The && chain
    // stops at the first failure, and its exit status decides made_.
    const std::string command =
        generated
            ? "cd " + quoted + " && " + TmuxSession::BuildPath("make_bench_catalogue") + " " +
                  std::to_string(count) + " && " + TmuxSession::BuildPath("kavelo-db") +
                  " reindex ."
            : TmuxSession::BuildPath("kavelo-db") + " demo " + quoted + " " + std::to_string(count);
    // The parentheses group the whole chain, so the redirection silences each command in it and
    // not just the last.
    made_ = std::system((command + " >/dev/null 2>&1").c_str()) == 0;
  }
  // A copy would share the folder, and the first of the two to go would delete it under the other.
  Catalogue(const Catalogue&) = delete;
  Catalogue& operator=(const Catalogue&) = delete;
  ~Catalogue() {
    // The session goes first because the program works inside the folder that is removed next.
    session_.reset();
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  bool Made() const { return made_; }
  const std::string& Dir() const { return dir_; }

  // The reference belongs to session_: it dies with the catalogue, or when a second Start replaces
  // the session.
  TmuxSession& Start() {
    TmuxOptions options;
    options.binary = TmuxSession::BuildPath("kavelo");
    options.workDir = dir_;
    session_ = std::make_unique<TmuxSession>(options);
    return *session_;
  }

  // Ends the program with Alt-X; true when it ended with 0.
  bool Quit() {
    session_->SendKeys({"M-x"});
    // An empty result from WaitExit compares unequal to 0, so a missing exit code counts as
    // failure just like a wrong one.
    return session_->WaitExit() == std::optional<int>(0);
  }

  // Asks a Python script about the tables, so expected values do not come from the program under
  // test. arg is put between single quotes for the shell and must not contain one itself.
  std::string Facts(const std::string& what, const std::string& arg) const {
    return CommandOutput(std::string("/usr/bin/python3 ") + KAVELO_SOURCE_DIR +
                         "/tests/e2e/lists/catalogue_facts.py " + what + " '" + dir_ + "' '" + arg +
                         "'");
  }

 private:
  std::string dir_;
  bool made_ = false;
  std::unique_ptr<TmuxSession> session_;
};

// Fixture for the tests that drive the program in tmux. It holds no state: each test makes its own
// Catalogue, opens it with START_ON, and sends keys only after waiting for the text that shows the
// previous step is done.
class ListsE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so a machine lacking a
    // tool reports a skip instead of a failure.
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux fehlt";
    for (const char* program : {"kavelo", "kavelo-db"}) {
      if (!fs::exists(TmuxSession::BuildPath(program))) GTEST_SKIP() << program << " fehlt";
    }
    // Facts depends on this module. Trying the import here avoids empty answers later that would
    // look like wrong tables.
    if (std::system("/usr/bin/python3 -c 'import dbfread' 2>/dev/null") != 0) {
      GTEST_SKIP() << "python3-dbfread fehlt (scripts/install-deps.sh installiert es)";
    }
  }
};

// Starts the program on catalogue, closes the about box and waits for record 1 of count.
#define START_ON(session, catalogue, count)                                \
  ASSERT_TRUE((catalogue).Made());                                         \
  TmuxSession& session = (catalogue).Start();                              \
  ASSERT_TRUE(session.Started());                                          \
  ASSERT_TRUE(session.WaitForText("CD - Verwaltung")) << session.Screen(); \
  session.SendKeys({"Enter"});                                             \
  ASSERT_TRUE(session.WaitForText(RecordHeader(1, count))) << session.Screen()

// The number the record window shows, or 0.
int ShownNumber(TmuxSession& s) {
  const std::string screen = s.Screen();
  const std::size_t at = screen.find("Nummer:");
  // The 7 is the length of "Nummer:", and atoi skips the blanks that follow. A field without
  // digits also gives 0.
  return at == std::string::npos ? 0 : std::atoi(screen.c_str() + at + 7);
}

// Waits (at most five seconds) until the screen shows one of texts; returns it, or "".
std::string WaitForOneOf(TmuxSession& s, const std::vector<std::string>& texts) {
  std::string shown;
  PollUntil(TmuxSession::kDefaultTimeoutMs, [&] {
    const std::string screen = s.Screen();
    for (const std::string& text : texts) {
      if (screen.find(text) != std::string::npos) shown = text;
    }
    return !shown.empty();
  });
  return shown;
}

// The cells of row y from column x on, as texts.
std::vector<std::string> Cells(TmuxSession& s, int y, int x, std::size_t count) {
  // The result is shorter than count when the row ends early, so a comparison fails instead of
  // reading past the row.
  std::vector<std::string> cells;
  const std::vector<StyledCell> row = s.StyledRow(y);
  for (std::size_t i = static_cast<std::size_t>(x); i < row.size() && cells.size() < count; ++i) {
    cells.push_back(row[i].text);
  }
  return cells;
}

// Splits UTF-8 text into characters, one per screen cell, to match what Cells returns. It expects
// valid text whose characters are one cell wide.
std::vector<std::string> CellsOf(const std::string& utf8) {
  std::vector<std::string> cells;
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t n = 1;
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the length, tested from the highest bound down because each lower bound
    // also covers the longer forms. For example, "ä" starts with 0xC3 and takes 2 bytes, "│" with
    // 0xE2 and takes 3.
    if (lead >= 0xF0)
      n = 4;
    else if (lead >= 0xE0)
      n = 3;
    else if (lead >= 0xC0)
      n = 2;
    cells.push_back(utf8.substr(i, n));
    i += n;
  }
  return cells;
}

// Pads by cells, not bytes: "Klänge der Heimat" has 18 bytes but 17 cells, so a width of 35 adds
// 18 blanks. The text must not be wider than cells, as the unsigned difference would wrap.
std::string Padded(const std::string& text, std::size_t cells) {
  return text + std::string(cells - CellsOf(text).size(), ' ');
}

TEST_F(ListsE2eTest, OverviewShowsItsColumnsAndChoosesByKeysOrDoubleClick) {
  Catalogue catalogue(60, false);
  START_ON(s, catalogue, 60);
  s.SendKeys({"F2"});
  ASSERT_TRUE(s.WaitForText("Übersichts-Liste")) << s.Screen();
  EXPECT_NE(s.Row(kOverviewFrameRow).find(" Übersichts-Liste "), std::string::npos);
  std::string dashes;
  for (int i = 0; i < 29; ++i) dashes += "─";
  EXPECT_NE(s.Row(kOverviewHeaderRow).find(" CDNr  Titel " + dashes + " Interpret(en) "),
            std::string::npos)
      << s.Row(kOverviewHeaderRow);
  // The first line, cell by cell: number, title (35), performer (30).
  const std::string line =
      "    1│" + Padded("Klänge der Heimat", 35) + "│" + Padded("Jürgen Weiß", 30);
  // 72 cells are 5 for the number, 35 for the title, 30 for the performer and 2 separators.
  EXPECT_EQ(Cells(s, kFirstLineRow, kLineColumn, 72), CellsOf(line));

  s.SendKeys({"Down", "Enter"});
  EXPECT_TRUE(s.WaitForText(RecordHeader(2, 60))) << s.Screen();
  EXPECT_EQ(ShownNumber(s), 2);

  s.SendKeys({"F2"});
  ASSERT_TRUE(s.WaitForText("Übersichts-Liste")) << s.Screen();
  // Escape must drop the choice: the focus has moved three lines, yet record 2 is still the one
  // shown afterwards.
  s.SendKeys({"Down", "Down", "Down", "Escape"});
  ASSERT_TRUE(s.WaitForText(RecordHeader(2, 60))) << s.Screen();
  EXPECT_EQ(s.Screen().find("Übersichts-Liste"), std::string::npos);

  s.SendKeys({"F2"});
  ASSERT_TRUE(s.WaitForText("Übersichts-Liste")) << s.Screen();
  // The first line shows CD 1, so four rows further down is CD 5. The two clicks on the same cell
  // make the double click.
  s.Click(kLineColumn + 3, kFirstLineRow + 4);  // the line of CD 5
  s.Click(kLineColumn + 3, kFirstLineRow + 4);
  EXPECT_TRUE(s.WaitForText(RecordHeader(5, 60))) << s.Screen();
  EXPECT_EQ(ShownNumber(s), 5);
  EXPECT_TRUE(catalogue.Quit());
}

TEST_F(ListsE2eTest, SongsButtonShowsTheSongsOfTheCurrentCd) {
  Catalogue catalogue(20, false);
  START_ON(s, catalogue, 20);
  // Moves off the first record, so a song list that ignored the current CD would be noticed.
  s.SendKeys({"Down"});
  ASSERT_TRUE(s.WaitForText(RecordHeader(2, 20))) << s.Screen();
  s.Click(kSongsButtonColumn, kSongsButtonRow);
  ASSERT_TRUE(s.WaitForText("Song-Liste")) << s.Screen();
  const std::string screen = s.Screen();
  EXPECT_NE(screen.find("  1│Eine kleine Nachtmusik"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Sommernächte"), std::string::npos) << screen;
  s.SendKeys({"Enter"});
  EXPECT_TRUE(s.WaitForText(RecordHeader(2, 20))) << s.Screen();
  EXPECT_TRUE(catalogue.Quit());
}

TEST_F(ListsE2eTest, TitleSearchesFindTheCdAndFocusTheSong) {
  Catalogue catalogue(20, false);
  START_ON(s, catalogue, 20);
  s.SendKeys({"M-s", "c"});
  ASSERT_TRUE(s.WaitForText("CD suchen")) << s.Screen();
  // Typed in lower case on purpose: the search has to match "Über" across case, umlaut included,
  // and from the beginning of the title alone.
  s.SendText("über");
  s.SendKeys({"Enter"});
  EXPECT_TRUE(s.WaitForText("CD-Titel:  Über den Wolken")) << s.Screen();
  EXPECT_EQ(ShownNumber(s), 4);

  s.SendKeys({"M-s", "c"});
  ASSERT_TRUE(s.WaitForText("CD suchen")) << s.Screen();
  s.SendText("Nichts dergleichen");
  s.SendKeys({"Enter"});
  // The message repeats the search text in quotation marks. After it is closed, the CD found
  // before must still be shown.
  EXPECT_TRUE(s.WaitForText("\"Nichts dergleichen\"")) << s.Screen();
  s.SendKeys({"Enter"});
  EXPECT_TRUE(s.WaitForText("CD-Titel:  Über den Wolken")) << s.Screen();

  s.SendKeys({"M-s", "s"});
  ASSERT_TRUE(s.WaitForText("Song suchen")) << s.Screen();
  s.SendText("wiegen");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Song-Liste")) << s.Screen();
  // The focused line has the list's focus colour, which the other lines do not have.
  int focusedRow = -1;
  for (int y = kFirstLineRow; y < kFirstLineRow + 12; ++y) {
    const StyledCell cell = s.StyledRow(y)[kLineColumn];
    const StyledCell next = s.StyledRow(y == kFirstLineRow ? y + 1 : kFirstLineRow)[kLineColumn];
    if (cell.bg != next.bg) focusedRow = y;
  }
  ASSERT_GE(focusedRow, 0) << s.ScreenWithColors();
  EXPECT_NE(s.Row(focusedRow).find("Wiegenlied"), std::string::npos) << s.Row(focusedRow);
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Datensatz #")) << s.Screen();
  EXPECT_TRUE(catalogue.Quit());
}

TEST_F(ListsE2eTest, PerformerSearchAndNextStepThroughEveryCdThenSaySo) {
  Catalogue catalogue(40, false);
  START_ON(s, catalogue, 40);
  const std::string performer = "Käthe Schäfer";
  const std::vector<int> expected = Numbers(catalogue.Facts("performer", performer));
  // With fewer than two matches, the command for the next CD would never have a hit to find.
  ASSERT_GE(expected.size(), 2u);
  std::vector<int> found;
  s.SendKeys({"M-s", "i"});
  ASSERT_TRUE(s.WaitForText("Geben Sie bitte den/die Interpreten ein:")) << s.Screen();
  s.SendText(performer);
  s.SendKeys({"Enter"});
  // Runs one turn more than there are expected CDs. With three, turns 0 to 2 each record a number
  // and turn 3 meets "Keine weitere CD". The bound also ends the loop if the program keeps finding
  // CDs, and the surplus number then fails the comparison.
  for (std::size_t step = 0; step <= expected.size(); ++step) {
    const std::string shown = WaitForOneOf(s, {"Song-Liste", "Keine weitere CD"});
    ASSERT_FALSE(shown.empty()) << s.Screen();
    if (shown == "Keine weitere CD") break;
    // The song list covers the record window, so it has to be closed before the number can be
    // read.
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForText("Datensatz #")) << s.Screen();
    found.push_back(ShownNumber(s));
    s.SendKeys({"M-s", "w"});
  }
  EXPECT_EQ(found, expected);
  EXPECT_NE(s.Screen().find("Interpreten \"" + performer + "\""), std::string::npos) << s.Screen();
  s.SendKeys({"Enter"});
  // Running out of matches leaves the last CD found on display.
  EXPECT_TRUE(s.WaitForText(NumberField(expected.back()))) << s.Screen();
  EXPECT_TRUE(catalogue.Quit());
}

TEST_F(ListsE2eTest, DeleteAsksAndRemovesTheCdAndItsSongsForGood) {
  Catalogue catalogue(20, false);
  START_ON(s, catalogue, 20);
  ASSERT_EQ(Numbers(catalogue.Facts("cd", "2"))[1], 8);
  s.SendKeys({"Down"});
  ASSERT_TRUE(s.WaitForText(RecordHeader(2, 20))) << s.Screen();
  s.SendKeys({"M-b", "l"});
  ASSERT_TRUE(s.WaitForText("Bestätigung")) << s.Screen();
  EXPECT_NE(s.Screen().find("CD 2 \"Sommernächte\""), std::string::npos) << s.Screen();
  s.SendKeys({"Enter"});
  // The next CD is shown; the deleted one keeps its record, marked, until the reorganisation.
  EXPECT_TRUE(s.WaitForText(RecordHeader(3, 20))) << s.Screen();
  EXPECT_EQ(ShownNumber(s), 3);
  ASSERT_TRUE(catalogue.Quit());
  // Other dBASE readers see no CD 2 and none of its songs; its records carry the mark.
  EXPECT_EQ(Numbers(catalogue.Facts("cd", "2")), (std::vector<int>{0, 0, 1, 8}));
  int code = -1;
  const std::string report = CommandOutput(
      TmuxSession::BuildPath("kavelo-db") + " check '" + catalogue.Dir() + "' 2>&1", &code);
  EXPECT_EQ(code, 0) << report;
}

// Deletes the CD shown after the question; waits for the record window again.
void DeleteShownCd(TmuxSession& s) {
  s.SendKeys({"M-b", "l"});
  // A failed ASSERT here leaves only this helper and the calling test goes on, so callers wait for
  // the expected record themselves.
  ASSERT_TRUE(s.WaitForText("Bestätigung")) << s.Screen();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForTextGone("Bestätigung")) << s.Screen();
}

TEST_F(ListsE2eTest, DeletingUnderAFilterAndTheLastCdsLeavesSoundTables) {
  Catalogue catalogue(6, false);
  START_ON(s, catalogue, 6);
  ASSERT_EQ(Numbers(catalogue.Facts("art", "P")), (std::vector<int>{5}));
  s.SendKeys({"M-s", "e"});
  ASSERT_TRUE(s.WaitForText("Art-Filter")) << s.Screen();
  s.SendText("p");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText(NumberField(5))) << s.Screen();
  // The filter hides every other CD: it is switched off, the first CD shown.
  DeleteShownCd(s);
  ASSERT_TRUE(s.WaitForText("der Filter ist aus.")) << s.Screen();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText(RecordHeader(1, 6))) << s.Screen();
  // The last CD in number order: the previous one follows, down to the empty table (the last
  // delete packs the marked records away).
  s.SendKeys({"End"});
  ASSERT_TRUE(s.WaitForText(NumberField(6))) << s.Screen();
  DeleteShownCd(s);
  ASSERT_TRUE(s.WaitForText(NumberField(4))) << s.Screen();
  for (int left = 4; left >= 1; --left) {
    DeleteShownCd(s);
    if (left > 1) {
      ASSERT_TRUE(s.WaitForText(RecordHeader(left - 1, 6))) << s.Screen();
    }
  }
  ASSERT_TRUE(s.WaitForText("von     0")) << s.Screen();
  // Nothing left to delete: the command asks nothing (the menu closes, no question opens).
  // The question would be drawn in the same pass that takes the menu away, so the settled
  // screen without the menu shows whether one opened.
  s.SendKeys({"M-b"});
  ASSERT_TRUE(s.WaitForText("Reorganisation")) << s.Screen();
  s.SendKeys({"l"});
  ASSERT_TRUE(s.WaitForTextGone("Reorganisation")) << s.Screen();
  EXPECT_EQ(s.Screen().find("Bestätigung"), std::string::npos) << s.Screen();
  ASSERT_TRUE(catalogue.Quit());
  for (int nr = 1; nr <= 6; ++nr) {
    EXPECT_EQ(Numbers(catalogue.Facts("cd", std::to_string(nr))), (std::vector<int>{0, 0, 0, 0}))
        << nr;
  }
  int code = -1;
  const std::string report = CommandOutput(
      TmuxSession::BuildPath("kavelo-db") + " check '" + catalogue.Dir() + "' 2>&1", &code);
  EXPECT_EQ(code, 0) << report;
}

TEST_F(ListsE2eTest, FilterOnShowsOnlyOneKindWhileNavigatingAndOffShowsAllAgain) {
  Catalogue catalogue(20, false);
  START_ON(s, catalogue, 20);
  const std::vector<int> kind = Numbers(catalogue.Facts("art", "C"));
  // The walk below uses kind[0] to kind[5].
  ASSERT_GE(kind.size(), 6u);
  s.SendKeys({"M-s", "e"});
  ASSERT_TRUE(s.WaitForText("Art-Filter")) << s.Screen();
  s.SendText("c");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText(NumberField(kind[0]))) << s.Screen();
  for (std::size_t i = 1; i < 6; ++i) {
    s.SendKeys({"Down"});
    EXPECT_TRUE(s.WaitForText(NumberField(kind[i]))) << s.Screen();
    EXPECT_NE(s.Screen().find("Art:  C"), std::string::npos);
  }
  s.SendKeys({"M-s", "a"});
  s.SendKeys({"Down"});
  // With the filter off, Down goes to the next number whatever its kind. This relies on the demo
  // catalogue having no gap right after kind[5].
  EXPECT_TRUE(s.WaitForText(NumberField(kind[5] + 1))) << s.Screen();
  EXPECT_TRUE(catalogue.Quit());
}

TEST_F(ListsE2eTest, OverviewOfTwentyThousandCdsReachesTheLastCd) {
  Catalogue catalogue(20000, true);
  START_ON(s, catalogue, 20000);
  s.SendKeys({"F2"});
  ASSERT_TRUE(s.WaitForText("Übersichts-Liste", 20000)) << s.Screen();
  s.SendKeys({"C-NPage"});
  ASSERT_TRUE(s.WaitForText("20000│")) << s.Screen();
  s.SendKeys({"Enter"});
  EXPECT_TRUE(s.WaitForText(RecordHeader(20000, 20000))) << s.Screen();
  EXPECT_EQ(ShownNumber(s), 20000);
  EXPECT_TRUE(catalogue.Quit());
}

}  // namespace
}  // namespace kavelo::e2e
