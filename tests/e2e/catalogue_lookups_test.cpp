// Looking through the whole catalogue on the real program in tmux (80x25) and with kavelo-db:
// the statistics checked against figures worked out here from the CSV export, as text on
// the screen and as JSON, also under the Art filter; "Titel enthält..." finding a word in the
// middle of a song title and going to that song; "Doppelte CDs" listing a CD stored twice.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "e2e_texts.h"
#include "tmux_session.h"

namespace kavelo::e2e {
namespace {

namespace fs = std::filesystem;

// The fixture gives a test its own demo catalogue and takes a CSV export of it before the program
// runs. CsvRows splits that text and FiguresOf adds it up, so the statistics are compared with a
// count made apart from them. The tests then drive the program through the one tmux session in
// session_, waiting for a text to appear or vanish before the next keys, because the screen
// changes some time after a key is sent. RowWith, ExpectBars and Quit use that session too, so
// Start has to run before them.
constexpr int kDemoCds = 60;

// The fields of the rows of an RFC 4180 text (the header row first).
std::vector<std::vector<std::string>> CsvRows(const std::string& csv) {
  // Starts with one open row. A field is stored only at a comma or a newline, so the last row
  // needs its line end to be complete.
  std::vector<std::vector<std::string>> rows(1);
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    const char c = csv[i];
    if (quoted) {
      // A doubled quote inside quotes stands for one quote, so the second is skipped: "a ""b"" c"
      // gives a "b" c. This check must come before the one for the closing quote.
      if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
        field.push_back('"');
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field.push_back(c);
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      rows.back().push_back(field);
      field.clear();
    } else if (c == '\r') {
      continue;
    } else if (c == '\n') {
      rows.back().push_back(field);
      field.clear();
      rows.emplace_back();
    } else {
      field.push_back(c);
    }
  }
  // The newline of the last row has already opened another row; without this step it would remain
  // as a row with no fields, and reading a column of it would go out of range.
  if (rows.back().empty()) rows.pop_back();
  return rows;
}

// The figures of the catalogue, worked out from its CSV export.
struct Figures {
  int cds = 0;
  int songs = 0;
  long seconds = 0;
  int withoutSongs = 0;
  std::map<std::string, int> byArt;
  std::map<std::string, int> byDecade;
};

// Hours are not padded, minutes and seconds are: 3725 gives 1:02:05.
std::string HoursMinutesSeconds(long s) {
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  return text;
}

// Works with one row per song, the CD's fields repeated in each, and a single row with an empty
// Titel-Nr. for a CD without songs. Songs are counted on every row, the CD's own figures only on
// the first row with its number. An empty art takes all rows.
Figures FiguresOf(const std::string& csv, const std::string& art) {
  std::vector<std::vector<std::string>> rows = CsvRows(csv);
  // Columns are found by their heading, so their order in the export does not matter here; at()
  // throws when a heading is missing.
  std::map<std::string, int> column;
  for (std::size_t i = 0; i < rows[0].size(); ++i) column[rows[0][i]] = static_cast<int>(i);
  auto at = [&](const std::vector<std::string>& row, const char* name) {
    return row[static_cast<std::size_t>(column.at(name))];
  };
  Figures f;
  std::set<std::string> seen;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const std::vector<std::string>& row = rows[r];
    if (!art.empty() && at(row, "Art") != art) continue;
    if (!at(row, "Titel-Nr.").empty()) ++f.songs;
    // insert reports false for a number already seen. The song count above has to come first, or
    // each CD would add one song at most.
    if (!seen.insert(at(row, "Nummer")).second) continue;
    ++f.cds;
    if (at(row, "Titel-Nr.").empty()) ++f.withoutSongs;
    ++f.byArt[at(row, "Art")];
    const std::string dauer = at(row, "Dauer ges.");
    const std::size_t colon = dauer.find(':');
    // The part before the colon is minutes and may exceed 59: 73:05 adds 73 * 60 + 5 = 4385
    // seconds.
    f.seconds += std::stol(dauer.substr(0, colon)) * 60 + std::stol(dauer.substr(colon + 1));
    // The first three digits make the decade label: 1987 becomes 1980er.
    ++f.byDecade[at(row, "Erscheinungsjahr").substr(0, 3) + "0er"];
  }
  return f;
}

class CatalogueLookupsE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux fehlt";
    std::string templ = (fs::temp_directory_path() / "kavelo_e2e_lookups_XXXXXX").string();
    // mkdtemp replaces the X characters in the string itself, so it needs a writable buffer, and
    // the name is copied to dir_ only after it succeeded.
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    ASSERT_EQ(Tool("demo '" + dir_ + "' " + std::to_string(kDemoCds)).code, 0);
    csv_ = Tool("export '" + dir_ + "' --csv -").out;
  }
  void TearDown() override {
    // The session object goes before the folder it works in. TearDown also runs after a skipped
    // SetUp, when dir_ is still empty and there is nothing to remove.
    session_.reset();
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  ToolRun Tool(const std::string& args) {
    // The second argument is a path beside the catalogue folder, not inside it.
    return RunCaught(TmuxSession::BuildPath("kavelo-db") + " " + args, dir_ + "-tool");
  }

  TmuxSession& Start() {
    TmuxOptions options;
    options.binary = TmuxSession::BuildPath("kavelo");
    options.workDir = dir_;
    session_ = std::make_unique<TmuxSession>(options);
    // EXPECT is used because the ASSERT macros return without a value, which does not compile in a
    // function that returns a reference.
    EXPECT_TRUE(session_->WaitForText("CD - Verwaltung")) << session_->Screen();
    session_->SendKeys({"Enter"});
    EXPECT_TRUE(session_->WaitForText("Datensatz #")) << session_->Screen();
    return *session_;
  }

  int Quit() {
    session_->SendKeys({"M-x"});
    // A program that has not ended in time gives -1, which no test takes for the expected 0.
    return session_->WaitExit().value_or(-1);
  }

  // The row of the screen that holds text, or -1.
  int RowWith(const std::string& text) {
    for (int y = 0; y < 25; ++y) {
      if (session_->Row(y).find(text) != std::string::npos) return y;
    }
    return -1;
  }

  // Every group of figures as the window shows it: the label, a bar, the count.
  void ExpectBars(const std::map<std::string, int>& groups) {
    for (const auto& [label, count] : groups) {
      // The block character takes several bytes in UTF-8, so it is grouped; without the brackets
      // the plus would repeat only its last byte. The word boundary keeps a count of 12 from
      // matching 120. Labels go into the pattern as they are, so they must hold no regex
      // characters.
      const std::regex bar("  " + label + " +(█)+ " + std::to_string(count) + "\\b");
      EXPECT_TRUE(std::regex_search(session_->Screen(), bar)) << label << session_->Screen();
    }
  }

  std::string dir_;
  std::string csv_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(CatalogueLookupsE2e, StatisticsAgreeWithTheExportOnScreenAndAsJson) {
  const Figures f = FiguresOf(csv_, "");
  // Checks the reading of the export first: a wrong CD count would make the comparisons below
  // meaningless.
  ASSERT_EQ(f.cds, kDemoCds);
  // The same line is expected from the tool's text output and in the program's window.
  const std::string first = "CDs: " + std::to_string(f.cds) +
                            "   Songs: " + std::to_string(f.songs) +
                            "   Spielzeit: " + HoursMinutesSeconds(f.seconds);

  ToolRun json = Tool("stats '" + dir_ + "' --json");
  ASSERT_EQ(json.code, 0) << json.err;
  EXPECT_NE(json.out.find("\"cds\": " + std::to_string(f.cds) + ","), std::string::npos);
  EXPECT_NE(json.out.find("\"songs\": " + std::to_string(f.songs) + ","), std::string::npos);
  EXPECT_NE(json.out.find("\"seconds\": " + std::to_string(f.seconds) + ","), std::string::npos);
  EXPECT_NE(json.out.find("\"without_songs\": " + std::to_string(f.withoutSongs)),
            std::string::npos);
  for (const auto& [art, count] : f.byArt) {
    EXPECT_NE(json.out.find("{\"label\": \"" + art + "\", \"count\": " + std::to_string(count)),
              std::string::npos)
        << art << json.out;
  }
  for (const auto& [decade, count] : f.byDecade) {
    EXPECT_NE(json.out.find("{\"label\": \"" + decade + "\", \"count\": " + std::to_string(count)),
              std::string::npos)
        << decade << json.out;
  }
  ToolRun text = Tool("stats '" + dir_ + "'");
  EXPECT_NE(text.out.find(first), std::string::npos) << text.out;

  TmuxSession& s = Start();
  s.SendKeys({"M-a"});
  ASSERT_TRUE(s.WaitForText("Statistik")) << s.Screen();
  s.SendKeys({"t"});
  ASSERT_TRUE(s.WaitForText(first)) << s.Screen();
  EXPECT_TRUE(s.WaitForText("Ohne Songs: " + std::to_string(f.withoutSongs) +
                            "   Ohne Dauer: 0   Ohne Jahr: 0"))
      << s.Screen();
  ExpectBars(f.byArt);
  // The decades are not taken for visible when the window opens; the paging has to bring them into
  // view before their bars can be read.
  s.SendKeys({"PPage", "NPage", "NPage"});
  ASSERT_TRUE(s.WaitForText("Nach Jahrzehnt")) << s.Screen();
  ExpectBars(f.byDecade);
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForTextGone("Nach Art")) << s.Screen();

  // Under the Art filter only the CDs of that kind count.
  const Figures records = FiguresOf(csv_, "P");
  s.SendKeys({"M-s"});
  ASSERT_TRUE(s.WaitForText("Filter (ART) Ein")) << s.Screen();
  s.SendKeys({"e"});
  ASSERT_TRUE(s.WaitForText("Art-Filter")) << s.Screen();
  s.SendText("P");
  s.SendKeys({"Enter"});
  // The dialog must be gone before the next keys, or it could receive them itself.
  ASSERT_TRUE(s.WaitForTextGone("Art-Filter")) << s.Screen();
  s.SendKeys({"M-a"});
  ASSERT_TRUE(s.WaitForText("Statistik")) << s.Screen();
  s.SendKeys({"t"});
  EXPECT_TRUE(s.WaitForText("Filter: Art P")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("CDs: " + std::to_string(records.cds) +
                            "   Songs: " + std::to_string(records.songs) +
                            "   Spielzeit: " + HoursMinutesSeconds(records.seconds)))
      << s.Screen();
  // Escape closes the statistics here, where Enter did so above.
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForTextGone("Filter: Art P")) << s.Screen();
  EXPECT_EQ(Quit(), 0);
}

TEST_F(CatalogueLookupsE2e, TitleContainsFindsAWordInTheMiddleOfASongTitle) {
  // The first CD (by number) with a song whose title has "kleine" inside, from the export.
  std::vector<std::vector<std::string>> rows = CsvRows(csv_);
  std::string nr, cdTitel, songTitel;
  for (std::size_t r = 1; r < rows.size() && nr.empty(); ++r) {
    // rfind with position 0 tests only the start of the title, so the condition accepts a title
    // that contains the word but does not begin with it. A search by first letters would miss such
    // a song.
    if (rows[r][10].find("kleine") != std::string::npos && rows[r][10].rfind("kleine", 0) != 0) {
      nr = rows[r][0];
      cdTitel = rows[r][1];
      songTitel = rows[r][10];
    }
  }
  ASSERT_FALSE(nr.empty());
  TmuxSession& s = Start();
  s.SendKeys({"M-s"});
  ASSERT_TRUE(s.WaitForText("Titel enthält...")) << s.Screen();
  s.SendKeys({"t"});
  ASSERT_TRUE(s.WaitForText("Text: ")) << s.Screen();
  // The title holds the word in small letters, so a hit also shows that the search ignores case.
  s.SendText("KLEINE");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("CDNr  CD-Titel")) << s.Screen();
  const int line = RowWith(RightAligned(nr, 5) + "│" + cdTitel);
  // RowWith gives -1 for a missing text; the top row is refused as well.
  ASSERT_GT(line, 0) << s.Screen();
  EXPECT_NE(s.Row(line).find(songTitel), std::string::npos) << s.Row(line);
  s.SendKeys({"Enter"});  // the first line is focused
  ASSERT_TRUE(s.WaitForText("Song-Liste")) << s.Screen();
  EXPECT_TRUE(s.WaitForText(cdTitel)) << s.Screen();
  // The song found is the focused line: its colours differ from the other lines'.
  const int songRow = RowWith(songTitel);
  ASSERT_GT(songRow, 0) << s.Screen();
  // Takes the line below for comparison while it is above screen row 16 and has a column border,
  // otherwise the line above: a song on row 15 is compared with row 14.
  const int otherRow = songRow + 1 < 16 && s.Row(songRow + 1).find("│") != std::string::npos
                           ? songRow + 1
                           : songRow - 1;
  EXPECT_NE(s.StyledRow(songRow)[10].bg, s.StyledRow(otherRow)[10].bg) << s.Screen();
  // Enter in the song list leads to the record of the CD, whose number is checked next.
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForTextGone("Song-Liste")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("Nummer:" + RightAligned(nr, 7))) << s.Screen();

  // A text no title holds.
  s.SendKeys({"M-s"});
  ASSERT_TRUE(s.WaitForText("Titel enthält...")) << s.Screen();
  s.SendKeys({"t"});
  ASSERT_TRUE(s.WaitForText("Text: ")) << s.Screen();
  s.SendText("xyzzy");
  s.SendKeys({"Enter"});
  EXPECT_TRUE(s.WaitForText("Kein Titel enthält")) << s.Screen();
  // The message has to be closed before Alt-X is sent to the main screen.
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForTextGone("Kein Titel enthält")) << s.Screen();
  EXPECT_EQ(Quit(), 0);
}

TEST_F(CatalogueLookupsE2e, DoubleCdsListsACdStoredTwiceAndGoesToIt) {
  std::vector<std::vector<std::string>> rows = CsvRows(csv_);
  const std::string titel = rows[1][1];
  const std::string interpret = rows[1][2];
  const std::string copy = dir_ + "-copy.csv";
  // The values are written without quotes, so the title and performer of the first CD must contain
  // no comma, quote or line break.
  std::ofstream(copy) << "CD-Titel,Interpret(en),Titel\n" << titel << "," << interpret << ",x\n";
  // The copy matches a stored CD on purpose, so the import is told to accept duplicates. It runs
  // before the program opens the catalogue.
  ToolRun run = Tool("import-csv '" + dir_ + "' '" + copy + "' --allow-duplicates");
  ASSERT_EQ(run.code, 0) << run.err;
  std::smatch stored;
  // The match points into run.out, so run must stay alive and unchanged as long as stored is read.
  // Group 1 is the number given to the new CD.
  ASSERT_TRUE(std::regex_search(run.out, stored, std::regex("CD ([0-9]+) gespeichert")));
  // The copy lies beside the catalogue folder, where TearDown would not remove it.
  fs::remove(copy);
  TmuxSession& s = Start();
  s.SendKeys({"M-s"});
  ASSERT_TRUE(s.WaitForText("Doppelte CDs")) << s.Screen();
  s.SendKeys({"d"});
  ASSERT_TRUE(s.WaitForText("CDNr  Titel")) << s.Screen();
  const int firstRow = RowWith(RightAligned(rows[1][0], 5) + "│" + titel);
  const int secondRow = RowWith(RightAligned(stored[1].str(), 5) + "│" + titel);
  ASSERT_GT(firstRow, 0) << s.Screen();
  // Both CDs of a pair stand on neighbouring lines, the one stored first on top.
  EXPECT_EQ(secondRow, firstRow + 1) << s.Screen();
  // One step down selects the second CD, so the number checked below is that of the import and not
  // of the line focused at first.
  s.SendKeys({"Down", "Enter"});
  ASSERT_TRUE(s.WaitForTextGone("CDNr  Titel")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("Nummer:" + RightAligned(stored[1].str(), 7))) << s.Screen();
  EXPECT_EQ(Quit(), 0);
}

}  // namespace
}  // namespace kavelo::e2e
