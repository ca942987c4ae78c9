// The CD entry dialog and the song dialog on the real program in tmux, on a demo catalogue
// made by kavelo-db: entering a CD with its songs, changing a CD's number, taking a number
// another CD has. What the program wrote is read back with Debian's python3-dbfread and
// checked with kavelo-db check.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

// Screen places (80x25): the dialog covers rows 11 to 22 from column 2; its controls start
// at column 4, row 14 (a label's text one column further right).
constexpr int kDialogTop = 11;
constexpr int kDialogBottom = 22;
constexpr int kX0 = 4;
constexpr int kY0 = 14;
constexpr int kDemoCds = 60;

// A record read by python3-dbfread: field name to value (texts without their quotes).
using Record = std::map<std::string, std::string>;

// Runs the reader script on one table and makes a record of each output line that has a "deleted"
// key. The script's exit code is not looked at: if it prints nothing, the result is an empty
// vector. Values keep the blanks the script printed.
std::vector<Record> ReadTable(const std::string& path) {
  std::vector<Record> records;
  const std::string out = CommandOutput(std::string("/usr/bin/python3 ") + KAVELO_SOURCE_DIR +
                                        "/tests/store/interop/read_dbf.py '" + path + "'");
  // Group 3 holds a text without its quotes, group 4 a whole number: "SONGNR": 1 gives group 4
  // "1". The key "deleted" is lower case, so it does not match as a field.
  const std::regex field("\"([A-Z]+)\": (\"([^\"]*)\"|(-?[0-9]+))");
  std::size_t start = 0;
  for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = out.substr(start, end - start);
    if (line.find("\"deleted\"") == std::string::npos) continue;
    Record record;
    // A deleted record stays in the result and counts in its size. It is marked with DELETED =
    // "1"; a live record does not have that key.
    if (line.find("\"deleted\": true") != std::string::npos) record["DELETED"] = "1";
    for (std::sregex_iterator it(line.begin(), line.end(), field), last; it != last; ++it) {
      // matched decides here, not the length: an empty text still matches group 3 and is stored as
      // "".
      record[(*it)[1]] = (*it)[3].matched ? (*it)[3].str() : (*it)[4].str();
    }
    records.push_back(record);
  }
  return records;
}

std::string Trim(const std::string& text) {
  const std::size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

// Gives each test its own temporary folder with a fresh demo catalogue. A test usually takes what
// it needs from the tables first, drives the program through Start and Quit, then reads the tables
// again. ReadTable and kavelo-db see the files, while Cells, ColumnsOf and ShownCount see the
// screen, so a test can compare what was shown with what was stored.
class EntryDialogE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux fehlt";
    for (const char* program : {"kavelo", "kavelo-db"}) {
      if (!fs::exists(TmuxSession::BuildPath(program))) GTEST_SKIP() << program << " fehlt";
    }
    if (std::system("/usr/bin/python3 -c 'import dbfread' 2>/dev/null") != 0) {
      GTEST_SKIP() << "python3-dbfread fehlt";
    }
    std::string templ = (fs::temp_directory_path() / "kavelo_e2e_entry_XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    // Set only once the folder exists. TearDown also runs after a skipped SetUp, and the empty
    // dir_ then tells it there is nothing to remove.
    dir_ = templ;
    ASSERT_EQ(std::system((TmuxSession::BuildPath("kavelo-db") + " demo '" + dir_ + "' " +
                           std::to_string(kDemoCds) + " >/dev/null 2>&1")
                              .c_str()),
              0);
  }
  void TearDown() override {
    // The session goes first, before the folder the program works in is deleted.
    session_.reset();
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // Starts the program and closes the about box.
  TmuxSession& Start() {
    TmuxOptions options;
    options.binary = TmuxSession::BuildPath("kavelo");
    options.workDir = dir_;
    // A second Start replaces the session, so a reference returned by an earlier call no longer
    // holds. Use the one this call returns.
    session_ = std::make_unique<TmuxSession>(options);
    EXPECT_TRUE(session_->Started());
    EXPECT_TRUE(session_->WaitForText("CD - Verwaltung")) << session_->Screen();
    session_->SendKeys({"Enter"});
    EXPECT_TRUE(session_->WaitForText("Datensatz #")) << session_->Screen();
    return *session_;
  }

  // Alt-X, then the program's exit code.
  int Quit() {
    session_->SendKeys({"M-x"});
    std::optional<int> code = session_->WaitExit();
    // No exit code from WaitExit becomes -1, so comparing Quit() with 0 also fails when the
    // program did not end.
    return code.value_or(-1);
  }

  // Looks at the exit code alone; CheckClean also demands the line about the title counts in the
  // report.
  bool CheckPasses() {
    return std::system(
               (TmuxSession::BuildPath("kavelo-db") + " check '" + dir_ + "' >/dev/null 2>&1")
                   .c_str()) == 0;
  }

  // kavelo-db check passes and finds nothing in the catalogue either.
  bool CheckClean() {
    // Preset to a failure, because CommandOutput leaves it untouched when the pipe cannot be
    // opened.
    int code = -1;
    const std::string report =
        CommandOutput(TmuxSession::BuildPath("kavelo-db") + " check '" + dir_ + "' 2>&1", &code);
    return code == 0 && report.find("alle Titelzahlen stimmen") != std::string::npos;
  }

  // The number the record window shows after "Anzahl Titel:", or -1.
  int ShownCount() {
    std::smatch m;
    // The screen needs a name of its own: m points into this string, so it must outlive the match.
    const std::string screen = session_->Screen();
    if (!std::regex_search(screen, m, std::regex("Anzahl Titel: +([0-9]+)"))) return -1;
    return std::stoi(m[1]);
  }

  // These run the reader script anew on each call, so a result is a snapshot. Keep it in a
  // variable to compare it with a later state, or to hold a reference to one of its records.
  std::vector<Record> Cds() { return ReadTable(dir_ + "/CD1.DBF"); }
  std::vector<Record> Songs() { return ReadTable(dir_ + "/CD2.DBF"); }
  std::vector<Record> Pool() { return ReadTable(dir_ + "/CDGAD.DBF"); }

  // The song titles of each CD number.
  std::map<std::string, std::multiset<std::string>> SongsByCd() {
    // The keys are numbers as stored, right-aligned in five columns: CD 1 is found under "    1",
    // not "1". A multiset keeps two songs of the same title apart and ignores their order.
    std::map<std::string, std::multiset<std::string>> songs;
    for (const Record& s : Songs()) songs[s.at("CDNR")].insert(s.at("TITEL"));
    return songs;
  }

  // The number the dialog will propose: the smallest pooled number no CD has, else the
  // count + 1.
  std::string Proposal() {
    std::set<std::string> used;
    for (const Record& cd : Cds()) used.insert(cd.at("NR"));
    // Held as int so that begin() is the smallest by value.
    std::set<int> pooled;
    for (const Record& gad : Pool()) {
      if (!Trim(gad.at("GADNR")).empty() && !used.count(gad.at("GADNR"))) {
        pooled.insert(std::stoi(gad.at("GADNR")));
      }
    }
    // With 7 and 12 pooled and unused the result is "    7"; with 60 CDs and no usable pooled
    // number it is "   61". Tests call this before they store anything, since a new CD changes
    // both tables it is worked out from.
    int next = pooled.empty() ? static_cast<int>(Cds().size()) + 1 : *pooled.begin();
    return RightAligned(std::to_string(next), 5);
  }

  // count cells of row y from column x as text (UTF-8).
  std::string Cells(int y, int x, int count) {
    std::vector<StyledCell> row = session_->StyledRow(y);
    std::string text;
    // A row shorter than x + count ends the text early instead of reading past its last cell.
    for (int c = x; c < x + count && c < static_cast<int>(row.size()); ++c) {
      text += row[static_cast<std::size_t>(c)].text;
    }
    return text;
  }

  // The columns where text begins in row y (by cells, a cell's text UTF-8), left to right.
  std::vector<int> ColumnsOf(int y, const std::string& text) {
    std::vector<StyledCell> row = session_->StyledRow(y);
    std::vector<int> columns;
    for (std::size_t c = 0; c < row.size(); ++c) {
      std::string here;
      // Joins cells until the text is at least as long in bytes as the wanted one, then compares
      // the beginning. "│" takes 3 bytes but one cell, and "Titel ─" takes 9 bytes in 7 cells, so
      // an offset in a UTF-8 string would not be a column.
      for (std::size_t k = c; k < row.size() && here.size() < text.size(); ++k) here += row[k].text;
      if (here.rfind(text, 0) == 0) columns.push_back(static_cast<int>(c));
    }
    return columns;
  }

  // Counts the bytes that start a character by leaving out UTF-8 continuation bytes (10xxxxxx).
  // "Größte Hits" has 13 bytes but gives 11. This equals the cells on screen as long as each
  // character is one cell wide.
  static int CellCount(const std::string& utf8) {
    int cells = 0;
    for (unsigned char c : utf8) cells += (c & 0xC0) != 0x80 ? 1 : 0;
    return cells;
  }

  void ExpectAt(int y, int x, const std::string& text) {
    EXPECT_EQ(Cells(y, x, CellCount(text)), text) << "row " << y << " column " << x;
  }

  // Types one song row: title, Enter, Enter (the performer stays), duration, Enter.
  void TypeSong(const std::string& titel, const std::string& dauer) {
    session_->SendText(titel);
    session_->SendKeys({"Enter", "Enter"});
    session_->SendText(dauer);
    // This last Enter leaves the row, and leaving it is what stores the song.
    session_->SendKeys({"Enter"});
  }

  std::string dir_;
  // Null until Start is called; Quit and the screen helpers use it without a check, so they need a
  // running session.
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(EntryDialogE2e, NewCdWithThreeSongsFromTheBooklet) {
  const std::string proposal = Proposal();
  std::string last;
  // Comparing as text gives the largest number because the numbers are right-aligned to one width:
  // a blank sorts before a digit, so "    9" is less than "   10".
  for (const Record& cd : Cds()) last = std::max(last, cd.at("NR"));
  TmuxSession& s = Start();
  s.SendKeys({"F5"});
  ASSERT_TRUE(s.WaitForText("Angaben bearbeiten")) << s.Screen();
  EXPECT_NE(Cells(kDialogTop, 2, 76).find("Angaben bearbeiten"), std::string::npos);
  EXPECT_EQ(Cells(kDialogTop, 2, 1), "╔");
  EXPECT_EQ(Cells(kDialogBottom, 2, 1), "╚");
  EXPECT_EQ(Cells(kDialogTop - 1, 2, 1), "░") << "the desktop above the dialog";
  // Offsets from the first control at kX0, kY0: {3, 30, "Anzahl Titel:"} is expected in row 17,
  // column 34. The last rows of the table are field contents, not labels.
  const struct {
    int dy;
    int dx;
    std::string text;
  } labels[] = {
      {0, 1, "Nummer:"},     {0, 45, "Erscheinungsjahr:"},
      {1, 1, "CD-Titel:"},   {2, 1, "Interpret(en):"},
      {3, 1, "Dauer ges.:"}, {3, 30, "Anzahl Titel:"},
      {3, 59, "Art:"},       {4, 1, "Stil:"},
      {4, 31, "Sonst.:"},    {0, 18, "Letzte Nr.:" + last},
      {0, 10, proposal},     {3, 65, "C"},
      {3, 45, "  0"},
  };
  for (const auto& l : labels) ExpectAt(kY0 + l.dy, kX0 + l.dx, l.text);
  EXPECT_NE(s.Row(kDialogBottom - 2).find("Speichern"), std::string::npos);
  EXPECT_NE(s.Row(kDialogBottom - 2).find("Fertig"), std::string::npos);

  // The focus starts on the number. Two Tabs lead to the title, one more to the performer and two
  // more to the count of songs; the other tests rely on the same order.
  s.SendKeys({"Tab", "Tab"});
  s.SendText("Größte Hits");
  s.SendKeys({"Tab"});
  s.SendText("Die Ärzte");
  s.SendKeys({"Tab", "Tab"});
  s.SendText("3");
  s.SendKeys({"M-p"});
  ASSERT_TRUE(s.WaitForText("Songs der CD " + Trim(proposal) + ": Größte Hits")) << s.Screen();
  TypeSong("Schrei nach Liebe", "4:15");
  TypeSong("Männer sind Schweine", "3:05");
  TypeSong("Zu spät€", "2:50");  // the euro sign has no code page 437 form: dropped
  ASSERT_TRUE(s.WaitForText("Zu spät")) << s.Screen();
  s.SendKeys({"Enter"});  // the focus is on "Fertig"
  ASSERT_TRUE(s.WaitForText("Angaben bearbeiten")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("Letzte Nr.:")) << s.Screen();
  EXPECT_EQ(Trim(Cells(kY0 + 1, kX0 + 12, 40)), "") << "the form is reset";
  EXPECT_NE(Cells(kY0, kX0 + 10, 5), proposal) << "a fresh number is proposed";
  s.SendKeys({"M-f"});
  ASSERT_TRUE(s.WaitForText("Größte Hits")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("Datensatz #    61 von    61")) << s.Screen();
  // 4:15 + 3:05 + 2:50 = 10:10.
  EXPECT_TRUE(s.WaitForText("10:10")) << "the total of the songs";
  // The program is ended before its tables are read, so the checks below see what it left on disk.
  EXPECT_EQ(Quit(), 0);

  EXPECT_TRUE(CheckPasses());
  std::vector<Record> cds = Cds();
  ASSERT_EQ(cds.size(), static_cast<std::size_t>(kDemoCds + 1));
  EXPECT_EQ(cds.back().at("NR"), proposal);
  EXPECT_EQ(cds.back().at("TITEL"), "Größte Hits");
  EXPECT_EQ(cds.back().at("INTERPRET"), "Die Ärzte");
  EXPECT_EQ(cds.back().at("ANZTITEL"), "3");
  std::vector<std::string> songs;
  for (const Record& song : Songs()) {
    if (song.at("CDNR") == proposal) {
      songs.push_back(song.at("SONGNR") + "|" + song.at("TITEL") + "|" + song.at("INTERPRET") +
                      "|" + song.at("DAUER"));
    }
  }
  // The performer was typed for the CD alone; TypeSong passes over that field, so each song must
  // have taken it over. Durations are right-aligned in five columns, hence the blank before
  // "4:15".
  EXPECT_EQ(songs, (std::vector<std::string>{"1|Schrei nach Liebe|Die Ärzte| 4:15",
                                             "2|Männer sind Schweine|Die Ärzte| 3:05",
                                             "3|Zu spät|Die Ärzte| 2:50"}));
}

TEST_F(EntryDialogE2e, AnzahlTitelFollowsASongRemovedAndASongAdded) {
  const int before = std::stoi(Cds().front().at("ANZTITEL"));
  // At least one song has to remain after the first step removes one.
  ASSERT_GT(before, 1);
  struct Step {
    std::vector<std::string> keys;  // in the song dialog
    std::string typed;              // then typed as a song's title and duration
    int count;
  };
  // The order matters: the second step works on the catalogue the first one left, so adding one
  // song brings the count back to before. Each step starts the program anew and so also proves
  // that the count was stored.
  const Step steps[] = {
      {{"M-e"}, "", before - 1},    // "Entfernen" on the first row
      {{"M-n"}, "Zugabe", before},  // "Neuer Song"
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.count);
    TmuxSession& s = Start();
    ASSERT_TRUE(s.WaitForText("Nummer:      1")) << s.Screen();
    s.SendKeys({"F7"});
    ASSERT_TRUE(s.WaitForText("Angaben bearbeiten")) << s.Screen();
    s.SendKeys({"M-p"});
    ASSERT_TRUE(s.WaitForText("Songs der CD 1")) << s.Screen();
    // The column headings stand over their columns: each begins right after a separator of
    // the first row.
    int header = 0;
    while (header < 24 && ColumnsOf(header, "Titel ─").empty()) ++header;
    // The search above stops at 24 when no row has the heading. The bound also leaves a row below
    // the heading for the separators.
    ASSERT_LT(header, 24) << s.Screen();
    const std::vector<int> separators = ColumnsOf(header + 1, "│");
    ASSERT_EQ(separators.size(), 3u) << s.Row(header + 1);
    // The whole list of columns is compared, so a heading that shows twice in the row fails as
    // well as one that is out of place.
    EXPECT_EQ(ColumnsOf(header, "Titel ─"), std::vector<int>{separators[0] + 1});
    EXPECT_EQ(ColumnsOf(header, "Interpret(en)"), std::vector<int>{separators[1] + 1});
    EXPECT_EQ(ColumnsOf(header, "Dauer"), std::vector<int>{separators[2] + 1});
    s.SendKeys(step.keys);
    if (!step.typed.empty()) TypeSong(step.typed, "3:30");
    s.SendKeys({"M-f"});
    ASSERT_TRUE(s.WaitForTextGone("Songs der CD 1")) << s.Screen();
    ASSERT_TRUE(s.WaitForText("Anzahl Titel:")) << s.Screen();
    // ShownCount reads the screen at once without waiting, so the song dialog must be gone and the
    // record window back before it is called.
    EXPECT_EQ(ShownCount(), step.count) << s.Screen();
    EXPECT_EQ(Quit(), 0);
    EXPECT_EQ(std::stoi(Cds().front().at("ANZTITEL")), step.count);
    EXPECT_TRUE(CheckClean());
  }
}

TEST_F(EntryDialogE2e, ADoubleOfAStoredCdIsStoredOnlyWhenTheAnswerIsJa) {
  const std::vector<Record> before = Cds();
  // Refers into before, which therefore has to stay alive and unchanged to the end of the test.
  const Record& stored = before.front();
  const std::string proposal = Proposal();
  TmuxSession& s = Start();
  s.SendKeys({"F5"});
  ASSERT_TRUE(s.WaitForText("Angaben bearbeiten")) << s.Screen();
  s.SendKeys({"Tab", "Tab"});
  s.SendText(Trim(stored.at("TITEL")) + "  ");  // trailing and doubled blanks fold away
  s.SendKeys({"Tab"});
  s.SendText(Trim(stored.at("INTERPRET")));
  s.SendKeys({"Tab", "Tab"});
  s.SendText("1");
  const std::string question = "Diese CD gibt es schon (Nr. " + Trim(stored.at("NR")) + ").";
  s.SendKeys({"M-p"});
  ASSERT_TRUE(s.WaitForText(question)) << s.Screen();
  EXPECT_TRUE(s.WaitForText("Trotzdem speichern?")) << s.Screen();
  s.SendKeys({"Enter"});  // "Nein" has the focus
  ASSERT_TRUE(s.WaitForTextGone(question)) << s.Screen();
  EXPECT_EQ(Trim(Cells(kY0 + 1, kX0 + 12, 40)), Trim(stored.at("TITEL"))) << "the form stays";
  EXPECT_EQ(s.Screen().find("Songs der CD"), std::string::npos) << s.Screen();
  // The same form is sent again without retyping, which works only if "Nein" left its fields as
  // they were.
  s.SendKeys({"M-p"});
  ASSERT_TRUE(s.WaitForText(question)) << s.Screen();
  s.SendKeys({"M-j"});  // "Ja"
  ASSERT_TRUE(s.WaitForText("Songs der CD " + Trim(proposal))) << s.Screen();
  TypeSong("Noch einmal", "1:00");
  ASSERT_TRUE(s.WaitForText("Noch einmal")) << s.Screen();
  s.SendKeys({"Enter"});  // "Fertig"
  ASSERT_TRUE(s.WaitForText("Letzte Nr.:")) << s.Screen();
  s.SendKeys({"M-f"});
  EXPECT_TRUE(s.WaitForText("Datensatz #")) << s.Screen();
  EXPECT_EQ(Quit(), 0);
  std::vector<Record> after = Cds();
  // Exactly one more record: the round answered with "Nein" must not have stored one.
  ASSERT_EQ(after.size(), before.size() + 1);
  EXPECT_EQ(after.back().at("NR"), proposal);
  // Compared without Trim: the two blanks typed after the title must make no difference in the
  // value read back.
  EXPECT_EQ(after.back().at("TITEL"), stored.at("TITEL"));
  EXPECT_TRUE(CheckPasses());
}

TEST_F(EntryDialogE2e, ChangedNumberTakesTheSongsAlongAndPoolsTheOldOne) {
  const auto before = SongsByCd();
  const std::string one = RightAligned("1", 5);
  const std::string seventy = RightAligned("70", 5);
  ASSERT_FALSE(before.at(one).empty());
  TmuxSession& s = Start();
  s.SendKeys({"F7"});
  ASSERT_TRUE(s.WaitForText("Angaben bearbeiten")) << s.Screen();
  // Five times, since a number can fill five columns; the old number must be gone before the new
  // one is typed.
  s.SendKeys({"BSpace", "BSpace", "BSpace", "BSpace", "BSpace"});
  s.SendText("70");
  s.SendKeys({"M-p"});
  ASSERT_TRUE(s.WaitForText("Songs der CD 70")) << s.Screen();
  s.SendKeys({"M-f"});
  ASSERT_TRUE(s.WaitForText("Kavelo")) << s.Screen();
  // The record window shows the number in seven columns after the label: five blanks and "70".
  EXPECT_TRUE(s.WaitForText("Nummer:     70")) << s.Screen();
  EXPECT_EQ(Quit(), 0);

  EXPECT_TRUE(CheckPasses());
  const auto after = SongsByCd();
  EXPECT_EQ(after.count(one), 0u);
  // Compares the titles as a set with repeats, so the songs may have moved within the table but
  // none may be lost or added.
  EXPECT_EQ(after.at(seventy), before.at(one));
  bool pooled = false;
  // The number given up must be in the pool, from which Proposal expects the program to offer it
  // again.
  for (const Record& gad : Pool()) pooled = pooled || gad.at("GADNR") == one;
  EXPECT_TRUE(pooled);
}

TEST_F(EntryDialogE2e, TakenNumberWithJaMakesRoomAndWithNeinStoresNothing) {
  // The songs of each CD record, by record position.
  auto songsOfRecords = [this] {
    // Goes by record position and not by number, because making room for a number changes the
    // numbers of CDs already stored. Their positions stay, so the lists from before and after can
    // be compared.
    const auto byCd = SongsByCd();
    std::vector<std::multiset<std::string>> songs;
    for (const Record& cd : Cds()) {
      auto it = byCd.find(cd.at("NR"));
      // A CD without songs adds an empty set, which keeps the list in step with the records.
      songs.push_back(it == byCd.end() ? std::multiset<std::string>{} : it->second);
    }
    return songs;
  };
  const auto before = songsOfRecords();
  // A pointer rather than a reference, as the round with "Nein" ends the program and starts it
  // again, which gives a new session.
  TmuxSession* s = &Start();
  // "Nein" comes first: it must change nothing, so the round with "Ja" starts from the same
  // catalogue and before serves both.
  for (const char* answer : {"Nein", "Ja"}) {
    s->SendKeys({"F5"});
    ASSERT_TRUE(s->WaitForText("Angaben bearbeiten")) << s->Screen();
    s->SendKeys({"BSpace", "BSpace", "BSpace", "BSpace", "BSpace"});
    s->SendText("5");
    s->SendKeys({"Tab", "Tab"});
    s->SendText("Doppelt");
    s->SendKeys({"Tab", "Tab", "Tab"});
    s->SendText("1");
    s->SendKeys({"M-p"});
    ASSERT_TRUE(s->WaitForText("gibts schon!")) << s->Screen();
    EXPECT_TRUE(s->WaitForText("Einfügen?")) << s->Screen();
    if (std::string(answer) == "Nein") {
      // "Ja" has the focus in this question, so "Nein" takes a Tab first. The question about a
      // double CD is the other way round.
      s->SendKeys({"Tab", "Enter"});
      ASSERT_TRUE(s->WaitForText("Letzte Nr.:")) << s->Screen();
    } else {
      s->SendKeys({"Enter"});
      ASSERT_TRUE(s->WaitForText("Songs der CD 5: Doppelt")) << s->Screen();
      TypeSong("Neuer Song", "1:00");
      s->SendKeys({"Enter"});
      ASSERT_TRUE(s->WaitForText("Letzte Nr.:")) << s->Screen();
    }
    s->SendKeys({"M-f"});
    ASSERT_TRUE(s->WaitForText("Datensatz #")) << s->Screen();
    if (std::string(answer) == "Nein") {
      EXPECT_EQ(Quit(), 0);
      EXPECT_EQ(Cds().size(), static_cast<std::size_t>(kDemoCds)) << "Nein stores nothing";
      EXPECT_EQ(songsOfRecords(), before);
      s = &Start();
    }
  }
  EXPECT_EQ(Quit(), 0);
  EXPECT_TRUE(CheckPasses());
  const std::vector<Record> cds = Cds();
  ASSERT_EQ(cds.size(), static_cast<std::size_t>(kDemoCds + 1));
  std::set<std::string> numbers;
  // insert reports false for a number already in the set, so two CDs sharing one make the test
  // fail.
  for (const Record& cd : cds) EXPECT_TRUE(numbers.insert(cd.at("NR")).second) << cd.at("NR");
  EXPECT_EQ(cds.back().at("NR"), RightAligned("5", 5));
  auto after = songsOfRecords();
  EXPECT_EQ(after.back(), std::multiset<std::string>{"Neuer Song"});
  // The new CD is the last record. Without it the list must equal the one taken at the start,
  // whatever numbers the CDs have now.
  after.pop_back();
  EXPECT_EQ(after, before) << "every CD kept its songs";
}

TEST_F(EntryDialogE2e, NumbersAboveTheSixteenBitRangeKeepTheirValueAndTheirSongs) {
  // Replaces the demo catalogue with an empty folder of the same name, so the helpers and TearDown
  // go on using dir_.
  fs::remove_all(dir_);
  fs::create_directory(dir_);
  const std::string tool = TmuxSession::BuildPath("kavelo-db");
  std::string csv = "Nummer,CD-Titel,Anzahl Titel,Titel-Nr.,Titel\n";
  const std::vector<std::pair<std::string, std::string>> imported = {
      {"32765", "A"}, {"32766", "B"}, {"32767", "C"}, {"40000", "D"}, {"99999", "E"}};
  for (const auto& [nr, titel] : imported) {
    for (const char* song : {"1", "2"}) {
      // One line per song, with the CD's fields repeated: the first is "32765,A,2,1,A-1".
      csv += nr + "," + titel + ",2," + song + "," + titel + "-" + song + "\n";
    }
  }
  {
    std::FILE* f = std::fopen((dir_ + "/cds.csv").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(csv.c_str(), f);
    // Closed here, so that the whole text is in the file before import-csv reads it.
    std::fclose(f);
  }
  ASSERT_EQ(std::system((tool + " create '" + dir_ + "' >/dev/null 2>&1").c_str()), 0);
  ASSERT_EQ(
      std::system((tool + " import-csv '" + dir_ + "' '" + dir_ + "/cds.csv' >/dev/null").c_str()),
      0);

  TmuxSession& s = Start();
  // End goes to the last CD, 99999, and Up to the one before it, 40000.
  s.SendKeys({"End", "Up"});
  ASSERT_TRUE(s.WaitForText("Nummer:  40000")) << s.Screen();
  s.SendKeys({"F7"});
  ASSERT_TRUE(s.WaitForText("Angaben bearbeiten")) << s.Screen();
  s.SendKeys({"M-p"});  // saved unchanged: nothing is asked
  ASSERT_TRUE(s.WaitForText("Songs der CD 40000: D")) << s.Screen();
  s.SendKeys({"M-f"});
  ASSERT_TRUE(s.WaitForText("Nummer:  40000")) << s.Screen();

  s.SendKeys({"F7"});
  ASSERT_TRUE(s.WaitForText("Angaben bearbeiten")) << s.Screen();
  s.SendKeys({"BSpace", "BSpace", "BSpace", "BSpace", "BSpace"});
  s.SendText("32765");
  s.SendKeys({"M-p"});
  ASSERT_TRUE(s.WaitForText("Die Nummer 32765 gibts schon!")) << s.Screen();
  s.SendKeys({"Enter"});  // "Ja"
  ASSERT_TRUE(s.WaitForText("Songs der CD 32765: D")) << s.Screen();
  s.SendKeys({"M-f"});
  ASSERT_TRUE(s.WaitForText("Nummer:  32765")) << s.Screen();

  s.SendKeys({"F5"});
  ASSERT_TRUE(s.WaitForText("Angaben bearbeiten")) << s.Screen();
  s.SendKeys({"BSpace", "BSpace", "BSpace", "BSpace", "BSpace"});
  // No CD has this number, so the song dialog follows without a question.
  s.SendText("54321");
  s.SendKeys({"Tab", "Tab"});
  s.SendText("F");
  s.SendKeys({"Tab", "Tab", "Tab"});
  s.SendText("1");
  s.SendKeys({"M-p"});
  ASSERT_TRUE(s.WaitForText("Songs der CD 54321: F")) << s.Screen();
  TypeSong("F-1", "1:00");
  s.SendKeys({"Enter"});
  // The largest number is shown, not that of the CD stored last, which is 54321.
  ASSERT_TRUE(s.WaitForText("Letzte Nr.:99999")) << s.Screen();
  s.SendKeys({"M-f"});
  ASSERT_TRUE(s.WaitForText("Datensatz #")) << s.Screen();
  EXPECT_EQ(Quit(), 0);

  EXPECT_TRUE(CheckPasses());
  std::map<std::string, std::string> numberOf;
  for (const Record& cd : Cds()) {
    EXPECT_TRUE(numberOf.emplace(cd.at("TITEL"), cd.at("NR")).second) << cd.at("TITEL");
  }
  // D took 32765, so A, B and C each moved up by one, and C passed 32767, the largest signed
  // 16-bit value. The shift ended at 32768, which was free, so E kept its number.
  EXPECT_EQ(numberOf, (std::map<std::string, std::string>{{"A", "32766"},
                                                          {"B", "32767"},
                                                          {"C", "32768"},
                                                          {"D", "32765"},
                                                          {"E", "99999"},
                                                          {"F", "54321"}}));
  std::set<std::string> numbers;
  for (const auto& [titel, nr] : numberOf) {
    EXPECT_TRUE(numbers.insert(nr).second) << nr << " is shared";
  }
  const auto songs = SongsByCd();
  for (const auto& [titel, nr] : numberOf) {
    const std::multiset<std::string> expected =
        titel == "F" ? std::multiset<std::string>{"F-1"}
                     : std::multiset<std::string>{titel + "-1", titel + "-2"};
    EXPECT_EQ(songs.at(nr), expected) << "the songs of " << titel;
  }
}

TEST_F(EntryDialogE2e, AKillWhileSongsAreEnteredKeepsEverythingConfirmedAndNeedsNoRepair) {
  const std::string proposal = Proposal();
  TmuxSession& s = Start();
  std::smatch position;
  const std::regex datensatz("Datensatz # *([0-9]+) von");
  std::string screen = s.Screen();
  ASSERT_TRUE(std::regex_search(screen, position, datensatz)) << screen;
  // Copied out as a string, because position points into screen and both are assigned again after
  // the restart.
  const std::string shown = position[1];
  s.SendKeys({"F5"});
  ASSERT_TRUE(s.WaitForText("Angaben bearbeiten")) << s.Screen();
  s.SendKeys({"Tab", "Tab"});
  s.SendText("Abgebrochen");
  s.SendKeys({"Tab"});
  s.SendText("Die Ärzte");
  s.SendKeys({"Tab", "Tab"});
  s.SendText("2");
  s.SendKeys({"M-p"});
  ASSERT_TRUE(s.WaitForText("Songs der CD " + Trim(proposal) + ": Abgebrochen")) << s.Screen();
  TypeSong("Erster Song", "3:00");
  // The first song is stored when its row is left; wait until the table holds it.
  ASSERT_TRUE(PollUntil(TmuxSession::kDefaultTimeoutMs, [&] {
    // The index operator gives an empty set while the CD has no songs yet, where at() would throw.
    // Each try reads the tables anew while the program is running.
    return SongsByCd()[proposal].count("Erster Song") == 1;
  })) << s.Screen();
  s.SendText("Zweiter");  // typed, not confirmed
  // SIGKILL cannot be caught, so the program gets no chance to save or tidy up; what is found
  // later was on disk already.
  ASSERT_TRUE(s.Signal(SIGKILL));
  session_.reset();

  TmuxSession& again = Start();  // no error screen, no repair asked of the user
  screen = again.Screen();
  ASSERT_TRUE(std::regex_search(screen, position, datensatz)) << screen;
  EXPECT_EQ(position[1], shown) << "the start comes back on the CD shown before";
  // The CD's record counts although its entry was cut short: 60 demo CDs and this one make "von
  // 61".
  EXPECT_NE(screen.find("von    " + std::to_string(kDemoCds + 1)), std::string::npos) << screen;
  EXPECT_EQ(Quit(), 0);
  EXPECT_TRUE(CheckPasses());
  EXPECT_EQ(Cds().back().at("TITEL"), "Abgebrochen");
  // Two songs were announced, but only the row left with Enter may be there; "Zweiter" was still
  // being typed.
  EXPECT_EQ(SongsByCd()[proposal], (std::multiset<std::string>{"Erster Song"}));
}

}  // namespace
}  // namespace kavelo::e2e
