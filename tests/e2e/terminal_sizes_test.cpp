// The program in the terminals people open: 80x24, a large 132x43 one, resized while a list
// is open, and terminals that cannot show it. On demo catalogues made by kavelo-db.

#include <gtest/gtest.h>
#include <unistd.h>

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

constexpr int kDemoCds = 60;

// The screen as rows of cells (every character the program shows takes one cell).
using Cells = std::vector<std::u32string>;

std::u32string Decode(const std::string& utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    auto lead = static_cast<unsigned char>(utf8[i]);
    int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length && i + static_cast<std::size_t>(k) < utf8.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

Cells CellsOf(const std::string& screen) {
  Cells rows;
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);) rows.push_back(Decode(line));
  return rows;
}

char32_t At(const Cells& cells, int x, int y) {
  if (y < 0 || y >= static_cast<int>(cells.size())) return U' ';
  const std::u32string& row = cells[static_cast<std::size_t>(y)];
  return x >= 0 && x < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(x)] : U' ';
}

bool IsOneOf(char32_t c, std::u32string_view set) {
  return set.find(c) != std::u32string_view::npos;
}

// A window's frame as the screen shows it.
struct Frame {
  int left = -1, top = -1, right = -1, bottom = -1;
  bool Found() const { return bottom >= 0; }
};

// The frame whose top row holds title: the top-left corner left of the title, the top-right
// one right of it, the bottom corners below them (double frame when active, single when not).
Frame FindFrame(const Cells& cells, const std::string& title) {
  const std::u32string wanted = Decode(title);
  for (int y = 0; y < static_cast<int>(cells.size()); ++y) {
    const std::u32string& row = cells[static_cast<std::size_t>(y)];
    std::size_t at = row.find(wanted);
    if (at == std::u32string::npos) continue;
    Frame f;
    f.top = y;
    for (int x = static_cast<int>(at); x >= 0; --x) {
      if (IsOneOf(At(cells, x, y), U"╔┌")) {
        f.left = x;
        break;
      }
    }
    for (int x = static_cast<int>(at + wanted.size()); x < static_cast<int>(row.size()); ++x) {
      if (IsOneOf(At(cells, x, y), U"╗┐")) {
        f.right = x;
        break;
      }
    }
    if (f.left < 0 || f.right < 0) continue;
    for (int b = y + 1; b < static_cast<int>(cells.size()); ++b) {
      if (IsOneOf(At(cells, f.left, b), U"╚└") && IsOneOf(At(cells, f.right, b), U"╝┘")) {
        f.bottom = b;
        break;
      }
    }
    if (f.Found()) return f;
  }
  return Frame{};
}

// True when some row inside the frame holds text.
bool InsideFrame(const Cells& cells, const Frame& f, const std::string& text) {
  const std::u32string wanted = Decode(text);
  for (int y = f.top; y <= f.bottom; ++y) {
    const std::u32string& row = cells[static_cast<std::size_t>(y)];
    std::size_t at = row.find(wanted);
    if (at != std::u32string::npos && static_cast<int>(at) > f.left &&
        static_cast<int>(at + wanted.size()) <= f.right) {
      return true;
    }
  }
  return false;
}

// The window titled title lies whole between the menu bar and the status line of a screen of
// height rows, with each of the texts (its buttons) inside its frame.
void ExpectWholeWindow(TmuxSession& s, int height, const std::string& title,
                       const std::vector<std::string>& texts) {
  SCOPED_TRACE(title);
  ASSERT_TRUE(s.WaitForText(title)) << s.Screen();
  const std::string screen = s.Screen();
  const Cells cells = CellsOf(screen);
  const Frame f = FindFrame(cells, title);
  ASSERT_TRUE(f.Found()) << screen;
  EXPECT_GE(f.top, 1) << screen;
  EXPECT_LE(f.bottom, height - 2) << screen;
  for (const std::string& text : texts) EXPECT_TRUE(InsideFrame(cells, f, text)) << text << screen;
}

// A demo catalogue in a folder of its own and the program running on it.
class Catalogue {
 public:
  explicit Catalogue(int count) {
    std::string templ = (fs::temp_directory_path() / "kavelo_e2e_sizes_XXXXXX").string();
    if (::mkdtemp(templ.data()) == nullptr) return;
    dir_ = templ;
    const std::string command = TmuxSession::BuildPath("kavelo-db") + " demo '" + dir_ + "' " +
                                std::to_string(count) + " >/dev/null 2>&1";
    made_ = std::system(command.c_str()) == 0;
  }
  Catalogue(const Catalogue&) = delete;
  Catalogue& operator=(const Catalogue&) = delete;
  ~Catalogue() {
    session_.reset();
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  bool Made() const { return made_; }
  const std::string& Dir() const { return dir_; }

  TmuxSession& Start(TmuxOptions options) {
    if (options.binary.empty()) options.binary = TmuxSession::BuildPath("kavelo");
    options.workDir = dir_;
    session_ = std::make_unique<TmuxSession>(options);
    return *session_;
  }

 private:
  std::string dir_;
  bool made_ = false;
  std::unique_ptr<TmuxSession> session_;
};

class TerminalSizesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux fehlt";
    for (const char* program : {"kavelo", "kavelo-db"}) {
      if (!fs::exists(TmuxSession::BuildPath(program))) GTEST_SKIP() << program << " fehlt";
    }
    ASSERT_TRUE(catalogue_.Made());
  }

  // Starts the program at width x height and closes the about box.
  TmuxSession& StartAt(int width, int height, TmuxOptions options = {}) {
    options.width = width;
    options.height = height;
    TmuxSession& s = catalogue_.Start(options);
    EXPECT_TRUE(s.WaitForText("CD - Verwaltung")) << s.Screen();
    s.SendKeys({"Enter"});
    EXPECT_TRUE(s.WaitForText(RecordHeader(1, kDemoCds))) << s.Screen();
    return s;
  }

  Catalogue catalogue_{kDemoCds};
};

TEST_F(TerminalSizesTest, EveryWindowAppearsWholeAt80x24) {
  TmuxOptions options;
  options.env = {{"KAVELO_PRINTER", "|cat >/dev/null; sleep 30"}};
  TmuxSession& s = StartAt(80, 24, options);
  ExpectWholeWindow(s, 24, "Kavelo", {"Ändern", "Neu", "Songs"});
  EXPECT_NE(s.Row(23).find("F1 Hilfe"), std::string::npos) << s.Screen();

  s.SendKeys({"F5"});
  ExpectWholeWindow(s, 24, "Angaben bearbeiten", {"Speichern", "Fertig"});
  s.SendKeys({"Tab", "Tab"});
  s.SendText("Kurz und klein");
  s.SendKeys({"Tab", "Tab", "Tab"});
  s.SendText("2");
  s.SendKeys({"M-p"});
  ExpectWholeWindow(s, 24, "Songs der CD", {"Neuer Song", "Entfernen", "Fertig"});
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForTextGone("Songs der CD")) << s.Screen();
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForTextGone("Angaben bearbeiten")) << s.Screen();

  s.SendKeys({"F2"});
  ExpectWholeWindow(s, 24, "Übersichts-Liste", {"Ok", "Abbruch"});
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForTextGone("Übersichts-Liste")) << s.Screen();

  s.SendKeys({"F3"});
  ExpectWholeWindow(s, 24, "Song-Liste", {"Ok"});
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForTextGone("Song-Liste")) << s.Screen();

  s.SendKeys({"F1"});
  ExpectWholeWindow(s, 24, "Hilfe", {});
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForTextGone(" Hilfe ═")) << s.Screen();

  s.SendKeys({"M-b", "l"});
  ExpectWholeWindow(s, 24, "Bestätigung", {"Ja", "Nein"});
  s.SendKeys({"n"});
  ASSERT_TRUE(s.WaitForTextGone("Bestätigung")) << s.Screen();

  s.SendKeys({"M-a", "c"});
  ExpectWholeWindow(s, 24, " Listen-Bereich ", {"Ok", "Abbruch"});
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Listen-Sort")) << s.Screen();
  s.SendKeys({"Enter"});
  ExpectWholeWindow(s, 24, "Drucken", {"Abbruch"});
  s.SendKeys({"Escape"});
  ExpectWholeWindow(s, 24, "═ ! ═", {"Abbruch durch ESC!", "OK", "Abbruch"});
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForTextGone("Abbruch durch ESC!")) << s.Screen();
  ASSERT_TRUE(s.WaitForTextGone("Drucken")) << s.Screen();

  s.SendKeys({"M-x"});
  EXPECT_EQ(s.WaitExit(), 0) << s.Screen();
}

// The song dialog of a stored CD at 80x24, a song removed (marked at once, without a progress
// window), then the reorganisation that packs it away, whose index progress windows stand
// only briefly (seen in the pane's output).
TEST_F(TerminalSizesTest, SongRemovalAndTheReorganisationsProgressWindowAt80x24) {
  TmuxOptions options;
  options.outputLog = catalogue_.Dir() + ".log";
  TmuxSession& s = StartAt(80, 24, options);
  s.SendKeys({"F7"});
  ASSERT_TRUE(s.WaitForText("Angaben bearbeiten")) << s.Screen();
  s.SendKeys({"M-p"});
  ExpectWholeWindow(s, 24, "Songs der CD 1", {"Neuer Song", "Entfernen", "Fertig"});
  s.SendKeys({"M-e"});
  ASSERT_TRUE(s.WaitForTextGone("Die Forelle")) << s.Screen();
  s.SendKeys({"M-f"});
  ASSERT_TRUE(s.WaitForTextGone("Songs der CD 1")) << s.Screen();
  ExpectWholeWindow(s, 24, "Kavelo", {"Ändern", "Neu", "Songs"});
  s.SendKeys({"M-b"});
  ASSERT_TRUE(s.WaitForText("Reorganisation")) << s.Screen();
  s.SendKeys({"r"});
  ASSERT_TRUE(s.WaitForTextGone("Reorganisation")) << s.Screen();
  ExpectWholeWindow(s, 24, "Kavelo", {"Ändern", "Neu", "Songs"});
  const std::string log = ReadAll(options.outputLog);
  fs::remove(options.outputLog);
  EXPECT_NE(log.find("Erstelle Index"), std::string::npos);
  s.SendKeys({"M-x"});
  EXPECT_EQ(s.WaitExit(), 0);
}

// The warning about a number in use and the progress window of the room made for it (a run of
// 70 numbers in use), at 80x24, on the benchmarks' generated catalogue.
TEST_F(TerminalSizesTest, MakeRoomProgressWindowAppearsAt80x24) {
  const std::string generator = TmuxSession::BuildPath("make_bench_catalogue");
  // Inside the demo catalogue's folder, which the fixture removes.
  const std::string dir = catalogue_.Dir() + "/run";
  fs::create_directory(dir);
  const std::string make = "cd '" + dir + "' && " + generator + " 70 && " +
                           TmuxSession::BuildPath("kavelo-db") + " reindex . >/dev/null 2>&1";
  ASSERT_EQ(std::system(make.c_str()), 0);
  TmuxOptions options;
  options.binary = TmuxSession::BuildPath("kavelo");
  options.workDir = dir;
  options.width = 80;
  options.height = 24;
  options.outputLog = catalogue_.Dir() + "/run.log";
  TmuxSession s(options);
  ASSERT_TRUE(s.WaitForText("CD - Verwaltung")) << s.Screen();
  s.SendKeys({"Enter", "F5"});
  ASSERT_TRUE(s.WaitForText("Angaben bearbeiten")) << s.Screen();
  s.SendKeys({"BSpace", "BSpace", "BSpace", "BSpace", "BSpace"});
  s.SendText("1");
  s.SendKeys({"Tab", "Tab"});
  s.SendText("Platz");
  s.SendKeys({"Tab", "Tab", "Tab"});
  s.SendText("1");
  s.SendKeys({"M-p"});
  ExpectWholeWindow(s, 24, "═ ! ═", {"gibts schon!", "Ja", "Nein"});
  s.SendKeys({"Enter"});
  ExpectWholeWindow(s, 24, "Songs der CD 1: Platz", {"Neuer Song", "Entfernen", "Fertig"});
  const std::string log = ReadAll(options.outputLog);
  EXPECT_NE(log.find("Platz für die Nummer wird gemacht"), std::string::npos);
  s.SendKeys({"M-f"});
  ASSERT_TRUE(s.WaitForTextGone("Songs der CD 1")) << s.Screen();
  s.SendKeys({"M-x"});
  EXPECT_EQ(s.WaitExit(), 0);
}

TEST_F(TerminalSizesTest, IndexProgressWindowAppearsWholeAt80x24) {
  for (const auto& entry : fs::directory_iterator(catalogue_.Dir())) {
    if (entry.path().extension() == ".IND") fs::remove(entry.path());
  }
  TmuxOptions options;
  options.width = 80;
  options.height = 24;
  options.outputLog = catalogue_.Dir() + ".log";
  TmuxSession& s = catalogue_.Start(options);
  ASSERT_TRUE(s.WaitForText("CD - Verwaltung")) << s.Screen();
  const std::string log = ReadAll(options.outputLog);
  fs::remove(options.outputLog);
  EXPECT_NE(log.find("Erstelle Index1 Titel"), std::string::npos);
  for (const char* corner : {"┌", "┐", "└", "┘"}) EXPECT_NE(log.find(corner), std::string::npos);
  s.SendKeys({"Enter", "M-x"});
  EXPECT_EQ(s.WaitExit(), 0);
}

// The rows of a screen that hold a list line of the CD table ("    12│Titel ...").
int CdTableLines(const std::string& screen) {
  int lines = 0;
  std::istringstream in(screen);
  for (std::string row; std::getline(in, row);) {
    std::size_t bar = row.find("│");
    if (bar == std::string::npos || bar < 6) continue;
    const std::string number = row.substr(bar - 6, 6);
    if (number.find_first_not_of(' ') != std::string::npos &&
        number.find_first_not_of(" 0123456789") == std::string::npos) {
      ++lines;
    }
  }
  return lines;
}

// The screen without its first and last rows (the clock and the free memory change).
std::string WithoutClockRows(const std::string& screen) {
  std::vector<std::string> rows;
  std::istringstream in(screen);
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  std::string out;
  for (std::size_t i = 1; i + 1 < rows.size(); ++i) out += rows[i] + "\n";
  return out;
}

TEST_F(TerminalSizesTest, A132x43TerminalShows35CdsAndCentresTheWindows) {
  TmuxSession& s = StartAt(132, 43);
  ExpectWholeWindow(s, 43, "Kavelo", {"Ändern", "Neu", "Songs"});
  const Frame record = FindFrame(CellsOf(s.Screen()), "Kavelo");
  // 75 columns and 12 rows, centred in the desktop of rows 1 to 41.
  EXPECT_EQ(record.left, (132 - 75) / 2);
  EXPECT_EQ(record.top, 1 + (41 - 12) / 2);
  EXPECT_EQ(record.bottom - record.top + 1, 12);
  EXPECT_NE(s.Row(42).find("Alt-X Ende"), std::string::npos) << s.Screen();
  // A click on the scroll bar's down arrow (on the right frame) steps as on the 80x25 screen.
  s.Click(record.right, record.bottom - 1);
  EXPECT_TRUE(s.WaitForText(RecordHeader(2, kDemoCds))) << s.Screen();

  s.SendKeys({"F2"});
  ExpectWholeWindow(s, 43, "Übersichts-Liste", {"Ok", "Abbruch"});
  EXPECT_EQ(CdTableLines(s.Screen()), 35) << s.Screen();
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForTextGone("Übersichts-Liste")) << s.Screen();

  s.SendKeys({"F3"});
  ExpectWholeWindow(s, 43, "Song-Liste", {"Ok"});
  const Frame songs = FindFrame(CellsOf(s.Screen()), "Song-Liste");
  EXPECT_EQ(songs.bottom - songs.top + 1, 41);  // the whole desktop
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForTextGone("Song-Liste")) << s.Screen();

  s.SendKeys({"F1"});
  ExpectWholeWindow(s, 43, " Hilfe ", {});
  const Frame help = FindFrame(CellsOf(s.Screen()), " Hilfe ");
  EXPECT_EQ(help.right - help.left + 1, 80);
  EXPECT_EQ(help.bottom - help.top + 1, 40);
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForTextGone(" Hilfe ═")) << s.Screen();
  s.SendKeys({"M-x"});
  EXPECT_EQ(s.WaitExit(), 0);
}

TEST_F(TerminalSizesTest, AResizeWithTheCdTableOpenRedrawsItWholeAndBack) {
  TmuxSession& s = StartAt(80, 25);
  s.SendKeys({"F2"});
  ExpectWholeWindow(s, 25, "Übersichts-Liste", {"Ok", "Abbruch"});
  s.SendKeys({"Down", "Down", "Down"});
  ASSERT_TRUE(s.WaitForText("Große Momente")) << s.Screen();
  const std::string before = s.Screen();
  EXPECT_EQ(CdTableLines(before), 12) << before;

  s.Resize(132, 43);
  ASSERT_TRUE(PollUntil(5000, [&] { return CdTableLines(s.Screen()) == 35; })) << s.Screen();
  ExpectWholeWindow(s, 43, "Übersichts-Liste", {"Ok", "Abbruch"});
  // The desktop fills the terminal: its pattern reaches the right edge and the last row above
  // the status line.
  const Cells large = CellsOf(s.Screen());
  EXPECT_EQ(At(large, 131, 41), U'░');
  EXPECT_EQ(At(large, 0, 41), U'░');

  s.Resize(80, 25);
  EXPECT_TRUE(
      PollUntil(5000, [&] { return WithoutClockRows(s.Screen()) == WithoutClockRows(before); }))
      << s.Screen() << "\nbefore:\n"
      << before;
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForTextGone("Übersichts-Liste")) << s.Screen();
  s.SendKeys({"M-x"});
  EXPECT_EQ(s.WaitExit(), 0);
}

// TERM=dumb and an unset TERM: a German message with a TERM value to use, exit code 1, and
// the terminal as the shell had it (never switched to the full screen).
TEST_F(TerminalSizesTest, TerminalsThatCannotShowTheProgramAreRefused) {
  struct Case {
    const char* name;
    TmuxOptions options;
    const char* why;
  };
  TmuxOptions dumb;
  dumb.env = {{"TERM", "dumb"}};
  TmuxOptions unset;
  unset.binary = "/usr/bin/env";
  unset.args = {"-u", "TERM", TmuxSession::BuildPath("kavelo")};
  for (const Case& c : {Case{"dumb", dumb, "TERM=dumb"}, Case{"unset", unset, "TERM ist nicht"}}) {
    SCOPED_TRACE(c.name);
    TmuxSession& s = catalogue_.Start(c.options);
    ASSERT_TRUE(s.WaitForText(TmuxSession::kEndMarker)) << s.Screen();
    EXPECT_EQ(s.WaitExit(), 1);
    const std::string screen = s.Screen();
    EXPECT_NE(screen.find("Kavelo braucht ein Terminal mit Cursorsteuerung"), std::string::npos)
        << screen;
    EXPECT_NE(screen.find(c.why), std::string::npos) << screen;
    EXPECT_NE(screen.find("TERM=xterm-256color kavelo"), std::string::npos) << screen;
    EXPECT_EQ(s.PaneFormat("#{alternate_on}"), "0");
    EXPECT_EQ(s.PaneFormat("#{mouse_any_flag}"), "0");
    const std::string modes = " " + s.TerminalModesAfterExit();
    EXPECT_NE(modes.find(" icanon"), std::string::npos) << modes;
    EXPECT_NE(modes.find(" echo "), std::string::npos) << modes;
  }
}

}  // namespace
}  // namespace kavelo::e2e
