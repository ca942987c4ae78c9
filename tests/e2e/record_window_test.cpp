// The record window, the navigation keys, the scroll bar and the shell's commands on the real
// program in tmux, on demo catalogues made by kavelo-db.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "e2e_texts.h"
#include "platform/attribute_map.h"
#include "tmux_session.h"

namespace kavelo::e2e {
namespace {

namespace fs = std::filesystem;

// Screen places of the record window (80x25): the window covers rows 11 to 22 and columns 2
// to 76; its view starts at column 3, row 12, and its texts two columns further right.
constexpr int kHeaderRow = 12;
constexpr int kLineRow = 13;
constexpr int kFirstFieldRow = 14;
// View column 3 plus the two columns of indent; the columns in the tests' tables are added to
// this.
constexpr int kTextColumn = 5;
constexpr int kScrollBarColumn = 76;
// The arrows take the two ends of the scroll bar, which leaves rows 13 to 20 for the track.
constexpr int kUpArrowRow = 12;
constexpr int kDownArrowRow = 21;
// Rows count from 0, so this is the last of the 25.
constexpr int kStatusRow = 24;

// BIOS colours as the terminal shows them.
constexpr int kBlack = 0;
constexpr int kLightGrey = 7;
// BIOS numbers have blue in the lowest bit and ANSI numbers have red there, so cyan is 3 here but
// 6 on the terminal; AnsiOfBios converts before comparing.
constexpr int kCyan = 3;

// A demo catalogue of count CDs in a folder of its own, and the program running on it.
class Catalogue {
 public:
  // A constructor cannot report through ASSERT, so a failure leaves made_ false and START_ON
  // checks Made() before it starts the program.
  explicit Catalogue(int count) {
    std::string templ = (fs::temp_directory_path() / "kavelo_e2e_catalogue_XXXXXX").string();
    if (::mkdtemp(templ.data()) == nullptr) return;
    dir_ = templ;
    // An empty catalogue is a created one; the demo makes at least one CD.
    std::string command =
        TmuxSession::BuildPath("kavelo-db") +
        (count == 0 ? " create '" + dir_ + "'" : " demo '" + dir_ + "' " + std::to_string(count)) +
        " >/dev/null 2>&1";
    made_ = std::system(command.c_str()) == 0;
  }
  // The destructor deletes the folder, so exactly one object may own it.
  Catalogue(const Catalogue&) = delete;
  Catalogue& operator=(const Catalogue&) = delete;
  // The program is ended first, because the folder about to be removed is its working folder.
  ~Catalogue() {
    session_.reset();
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  bool Made() const { return made_; }

  // Starts the program.
  TmuxSession& Start() {
    TmuxOptions options;
    options.binary = TmuxSession::BuildPath("kavelo");
    // No folder is passed as an argument; the program opens the catalogue in its working folder.
    options.workDir = dir_;
    // The reference returned below stays valid until the catalogue is destroyed or Start is called
    // again, which replaces the session.
    session_ = std::make_unique<TmuxSession>(options);
    return *session_;
  }

 private:
  std::string dir_;
  bool made_ = false;
  std::unique_ptr<TmuxSession> session_;
};

class RecordWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux fehlt";
    for (const char* program : {"kavelo", "kavelo-db"}) {
      // An unbuilt binary skips the test instead of failing it.
      if (!fs::exists(TmuxSession::BuildPath(program))) GTEST_SKIP() << program << " fehlt";
    }
  }
};

// Starts the program on catalogue, closes the about box it shows at start and waits until
// the record window shows record recNo of recCount.
#define START_ON(session, catalogue, recNo, recCount)                      \
  ASSERT_TRUE((catalogue).Made());                                         \
  TmuxSession& session = (catalogue).Start();                              \
  ASSERT_TRUE(session.Started());                                          \
  ASSERT_TRUE(session.WaitForText("CD - Verwaltung")) << session.Screen(); \
  session.SendKeys({"Enter"});                                             \
  ASSERT_TRUE(session.WaitForText(RecordHeaderWrittenToday(recNo, recCount))) << session.Screen()

// Waits for the header of record recNo.
#define EXPECT_SHOWS(session, recNo, recCount) \
  EXPECT_TRUE(session.WaitForText(RecordHeaderWrittenToday(recNo, recCount))) << session.Screen()

TEST_F(RecordWindowTest, DrawsTheFirstCdCellByCell) {
  Catalogue catalogue(20);
  START_ON(s, catalogue, 1, 20);
  struct Text {
    int row;
    int column;  // relative to the texts' first column
    std::string text;
    // Chooses the expected background: cyan for a field's value, light grey for a label.
    bool value;
  };
  // Values are padded to the full width of their field, so the blanks are checked in the value
  // colour as well. "Klänge der Heimat" has 17 characters and 23 blanks for a field of 40, which
  // ends at screen column 5 + 11 + 39 = 55.
  const Text texts[] = {
      {kHeaderRow, 0, RecordHeaderWrittenToday(1, 20), false},
      {kLineRow, 0,
       [] {
         std::string line;
         for (int i = 0; i < 69; ++i) line += "─";
         return line;
       }(),
       false},
      {kFirstFieldRow, 0, "Nummer:", false},
      {kFirstFieldRow, 9, "    1", true},
      {kFirstFieldRow, 44, "Erscheinungsjahr:", false},
      {kFirstFieldRow, 63, "1975", true},
      {kFirstFieldRow + 1, 0, "CD-Titel:", false},
      {kFirstFieldRow + 1, 11, "Klänge der Heimat" + std::string(23, ' '), true},
      {kFirstFieldRow + 2, 0, "Interpret(en):", false},
      {kFirstFieldRow + 2, 16, "Jürgen Weiß" + std::string(19, ' '), true},
      {kFirstFieldRow + 3, 0, "Dauer ges.:", false},
      {kFirstFieldRow + 3, 13, "07:24  ", true},
      {kFirstFieldRow + 3, 29, "Anzahl Titel:", false},
      {kFirstFieldRow + 3, 44, "  3", true},
      {kFirstFieldRow + 3, 58, "Art:", false},
      {kFirstFieldRow + 3, 64, "C", true},
      {kFirstFieldRow + 4, 0, "Stil:", false},
      {kFirstFieldRow + 4, 7, "Klassik" + std::string(13, ' '), true},
      {kFirstFieldRow + 4, 30, "Sonst.:", false},
      {kFirstFieldRow + 4, 39, "Geschenk von Oma Käthe" + std::string(8, ' '), true},
  };
  for (const Text& t : texts) {
    std::vector<StyledCell> row = s.StyledRow(t.row);
    int x = kTextColumn + t.column;
    std::string shown;
    int cells = 0;
    // Counts screen cells, not bytes, by stepping over each UTF-8 sequence according to its first
    // byte: "Klänge" has 7 bytes but 6 cells, and "─" has 3 bytes in one cell. This holds for
    // texts whose characters are one cell wide and at most three bytes long, as in the table
    // above.
    for (std::size_t i = 0; i < t.text.size(); ++cells) {
      unsigned char lead = static_cast<unsigned char>(t.text[i]);
      i += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
    }
    // Stops before the loop below could index past the end of a short row.
    ASSERT_GE(row.size(), static_cast<std::size_t>(x + cells)) << t.text;
    for (int c = x; c < x + cells; ++c) {
      const StyledCell& cell = row[static_cast<std::size_t>(c)];
      shown += cell.text;
      EXPECT_EQ(cell.fg, AnsiOfBios(kBlack)) << t.text << " column " << c;
      EXPECT_EQ(cell.bg, AnsiOfBios(t.value ? kCyan : kLightGrey)) << t.text << " column " << c;
    }
    EXPECT_EQ(shown, t.text) << "row " << t.row;
  }
  // Between the texts the view is blank in the label colour.
  std::vector<StyledCell> gap = s.StyledRow(kFirstFieldRow);
  // Column 20 of the texts lies between the number, which ends at 13, and the label of the year,
  // which starts at 44.
  EXPECT_EQ(gap[kTextColumn + 20].text, " ");
  EXPECT_EQ(gap[kTextColumn + 20].bg, AnsiOfBios(kLightGrey));
}

TEST_F(RecordWindowTest, NavigationKeysOnTwentyCds) {
  Catalogue catalogue(20);
  START_ON(s, catalogue, 1, 20);
  struct Step {
    const char* key;
    int recNo;
  };
  // With twenty CDs a page is three records: 1, 4, 7 and back. Up on the first record and Down on
  // the last stay where they are. Each step starts from the record the step before reached, so the
  // order matters.
  const Step steps[] = {{"Down", 2}, {"Up", 1},     {"Up", 1},    {"End", 20},  {"Down", 20},
                        {"Home", 1}, {"NPage", 4},  {"NPage", 7}, {"PPage", 4}, {"PPage", 1},
                        {"End", 20}, {"PPage", 17}, {"NPage", 20}};
  for (const Step& step : steps) {
    s.SendKeys({step.key});
    EXPECT_SHOWS(s, step.recNo, 20);
  }
  EXPECT_TRUE(s.WaitForText("Nummer:")) << s.Screen();
}

TEST_F(RecordWindowTest, PageStepsOnTwelveAndThreeCds) {
  {
    // Each catalogue has a block of its own, because START_ON declares s and the end of the block
    // stops the program and removes its folder before the next one starts.
    Catalogue catalogue(12);
    START_ON(s, catalogue, 1, 12);
    // Twelve CDs make a page of two records: 1, 3, 5 and back to 3.
    s.SendKeys({"NPage"});
    EXPECT_SHOWS(s, 3, 12);
    s.SendKeys({"NPage"});
    EXPECT_SHOWS(s, 5, 12);
    s.SendKeys({"PPage"});
    EXPECT_SHOWS(s, 3, 12);
  }
  {
    Catalogue catalogue(3);
    START_ON(s, catalogue, 1, 3);
    // With three CDs the page step is 0: Down reaches record 2 and the page keys leave it there,
    // while End still moves to the last.
    s.SendKeys({"Down", "NPage"});
    EXPECT_SHOWS(s, 2, 3);
    s.SendKeys({"PPage", "PPage"});
    EXPECT_SHOWS(s, 2, 3);
    s.SendKeys({"End"});
    EXPECT_SHOWS(s, 3, 3);
  }
}

TEST_F(RecordWindowTest, ScrollBarArrowsAndTrackJumpRelatively) {
  Catalogue catalogue(20);
  START_ON(s, catalogue, 1, 20);
  struct StepClick {
    int row;
    int recNo;
  };
  // Start: ClickRow is 13 (the thumb's row for the first CD). Row 16: three rows, three page
  // steps of 3; again 16: no rows, no move; 13: the first; 20: the last; the arrows step by
  // one; then 18 after 21: three rows up.
  const StepClick clicks[] = {
      {16, 10}, {16, 10}, {13, 1}, {20, 20}, {kUpArrowRow, 19}, {kDownArrowRow, 20}, {18, 11}};
  // A click in the track counts from the row of the click before, arrows included, so the clicks
  // cannot be reordered. Row 16 after 13 gives 1 + 3 * 3 = 10, and row 18 after the arrow in row
  // 21 gives 20 - 3 * 3 = 11.
  for (const StepClick& c : clicks) {
    s.Click(kScrollBarColumn, c.row);
    EXPECT_SHOWS(s, c.recNo, 20);
  }
}

TEST_F(RecordWindowTest, ChangeOnAnEmptyCatalogueSaysThereIsNothing) {
  Catalogue catalogue(0);
  // An empty catalogue still shows record 1, of 0.
  START_ON(s, catalogue, 1, 0);
  s.SendKeys({"F7"});
  // The box breaks the text into two lines, each centred between the box's frames.
  ASSERT_TRUE(s.WaitForText("vorhanden!")) << s.Screen();
  for (const char* text : {"Keine Datensätze zum Ändern", "vorhanden!"}) {
    int row = -1;
    for (int y = 0; y < 25 && row < 0; ++y) {
      if (s.Row(y).find(text) != std::string::npos) row = y;
    }
    ASSERT_GE(row, 0) << text << "\n" << s.Screen();
    // The row was found by its text, but the columns are measured in cells, since umlauts and
    // frame characters take several bytes and a byte offset would not be a column.
    std::vector<StyledCell> cells = s.StyledRow(row);
    int left = -1;
    int right = -1;
    int start = -1;
    int end = -1;
    for (int x = 0; x < static_cast<int>(cells.size()); ++x) {
      const std::string& c = cells[static_cast<std::size_t>(x)].text;
      // The first frame character sets left, a later one sets right.
      if (c == "║") (left < 0 ? left : right) = x;
      // Only cells after the left frame and before the right one count, so what the window behind
      // shows beside the box does not shift start or end.
      if (left >= 0 && right < 0 && c != " " && c != "║") {
        if (start < 0) start = x;
        end = x;
      }
    }
    ASSERT_TRUE(left >= 0 && right > left && start > left) << text << "\n" << s.Screen();
    // An odd number of blanks cannot be split evenly, so the gaps may differ by one. With frames
    // at columns 20 and 60, the 10 characters of "vorhanden!" leave 29 blanks: text from 35 to 44
    // gives gaps of 15 and 16.
    EXPECT_LE(std::abs((start - left) - (right - end)), 1) << text << "\n" << s.Screen();
  }
  EXPECT_TRUE(s.WaitForText("Information")) << s.Screen();
  s.SendKeys({"Enter"});
  EXPECT_TRUE(s.WaitForText(RecordHeaderWrittenToday(1, 0))) << s.Screen();
}

struct MenuEntry {
  std::string text;
  // Left empty for an entry without a key of its own; then the name alone is looked for.
  std::string shortcut;
  std::string hint;
};

struct Menu {
  // A tmux key name: M-b is Alt with b.
  std::string openKey;
  std::string hint;
  std::vector<MenuEntry> entries;
};

TEST_F(RecordWindowTest, EveryMenuShowsItsEntriesAndHints) {
  // The entries stand in the order of the program's menus, because the test walks down with the
  // highlight and expects the hint of entry i after i steps.
  const Menu menus[] = {
      {"M-b",
       "Öffnet das BEARBEITEN-Menü",
       {{"Ändern", "F7", "CD-Angaben ändern"},
        {"Neu", "F5", "Neue CD eingeben"},
        {"CD-Liste", "F2", "CDs in Tabellenform anzeigen"},
        {"Zeigen", "F3", "Songtitel der aktuellen CD zeigen"},
        {"Löschen", "", "Datensatz löschen"},
        {"Reorganisation", "", "Indexdateien neu aufbauen"},
        {"Farben", "", "Farbpalette wählen"},
        {"Ende", "Alt-X", "Programm beenden"}}},
      {"M-s",
       "Menü mit den Suchmöglichkeiten",
       {{"CD-Titel", "", "Bestimmte CD suchen"},
        {"Song-Titel", "", "Songtitel suchen"},
        {"Interpret", "", "Interpreten suchen"},
        {"Weitersuchen Interpret", "", "Interpretensuche fortsetzen"},
        {"Filter (ART) Ein", "", "Filter auf Tonträger-Art setzen"},
        {"Filter (ART) Aus", "", "Gesetzten Filter ausschalten"}}},
      {"M-a",
       "Druckausgaben-Menü",
       {{"CD-Liste", "", "Liste aller erfassten CDs drucken"},
        {"Song-Liste", "", "Songtitel bestimmter CDs drucken"},
        {"Interpreten-Liste", "", "Liste mit Songtiteln eines Interpreten"},
        {"Drucker-Vorgaben", "", "Druckereinstellungen"}}},
  };
  Catalogue catalogue(3);
  START_ON(s, catalogue, 1, 3);
  EXPECT_NE(s.Row(0).find("≡"), std::string::npos) << s.Row(0);
  for (const Menu& menu : menus) {
    s.SendKeys({menu.openKey});
    // Waiting for the last entry makes sure the whole box is drawn before the first one is
    // checked.
    ASSERT_TRUE(s.WaitForText(menu.entries.back().text)) << s.Screen();
    for (std::size_t i = 0; i < menu.entries.size(); ++i) {
      const MenuEntry& entry = menu.entries[i];
      EXPECT_TRUE(s.WaitForText(entry.hint)) << entry.text << "\n" << s.Screen();
      std::string status = s.Row(kStatusRow);
      // While a menu is open the status line keeps "Alt-X Ende" but shows the hint in place of "F1
      // Hilfe".
      EXPECT_NE(status.find("Alt-X Ende"), std::string::npos) << status;
      EXPECT_EQ(status.find("F1 Hilfe"), std::string::npos) << status;
      std::string screen = s.Screen();
      bool found = false;
      // Goes through the screen line by line, so that a name and its shortcut are matched within
      // one line. The last line may lack a line break and then ends the loop through the break
      // below.
      for (std::size_t start = 0; start < screen.size();) {
        std::size_t end = screen.find('\n', start);
        std::string line = screen.substr(start, end == std::string::npos ? end : end - start);
        // The blanks on both sides keep "Neu" from matching the start of "Neue CD eingeben" in the
        // status line.
        std::size_t at = line.find(" " + entry.text + " ");
        // The shortcut is searched from the name onwards, so it must stand to the right of it.
        if (at != std::string::npos &&
            (entry.shortcut.empty() || line.find(entry.shortcut, at) != std::string::npos)) {
          found = true;
        }
        if (end == std::string::npos) break;
        start = end + 1;
      }
      EXPECT_TRUE(found) << entry.text << "\n" << screen;
      // The step after the last entry needs no check; the Esc below closes the box wherever the
      // highlight is.
      s.SendKeys({"Down"});
    }
    // Esc closes the box; the menu's title stays highlighted with the menu's hint.
    s.SendKeys({"Escape"});
    EXPECT_TRUE(s.WaitForText(menu.hint)) << s.Screen();
    // The second Esc leaves the menu bar. The return of "F1 Hilfe" shows that, and the next menu's
    // key is then sent from the plain record window.
    s.SendKeys({"Escape"});
    EXPECT_TRUE(s.WaitForText("F1 Hilfe")) << s.Screen();
  }
}

}  // namespace
}  // namespace kavelo::e2e
