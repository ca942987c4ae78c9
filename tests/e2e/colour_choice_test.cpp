// The colour choice on the real program in tmux: each of the five palettes shows at once in
// the menu bar and the record window, and the chosen one is back after a restart.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/attribute_map.h"
#include "tmux_session.h"

namespace kavelo::e2e {
namespace {

namespace fs = std::filesystem;

// Cells whose colours are read: an empty part of the menu bar (application colour 2), the
// label "Nummer:" and the number's field in the record window (dialog colours 1 and 26, the
// application colours 32 and 57).
constexpr int kMenuBarColumn = 40;
constexpr int kFieldRow = 14;
constexpr int kLabelColumn = 5;
constexpr int kValueColumn = 14;

struct PaletteCase {
  const char* hotLetter;  // of the palette's radio button
  uint8_t menuBar;
  uint8_t label;
  uint8_t value;
};

// The bytes 2, 32 and 57 of each application palette.
const PaletteCase kPalettes[] = {
    {"f", 0x70, 0x70, 0x30}, {"h", 0x71, 0x5E, 0x70}, {"g", 0x2D, 0x70, 0x30},
    {"s", 0x70, 0x70, 0x07}, {"d", 0x07, 0x70, 0x07},
};

class ColourChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux fehlt";
    for (const char* program : {"kavelo", "kavelo-db"}) {
      if (!fs::exists(TmuxSession::BuildPath(program))) GTEST_SKIP() << program << " fehlt";
    }
    std::string templ = (fs::temp_directory_path() / "kavelo_e2e_colours_XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    std::string demo = TmuxSession::BuildPath("kavelo-db") + " demo '" + dir_ + "' 3 >/dev/null";
    ASSERT_EQ(std::system(demo.c_str()), 0);
  }
  void TearDown() override {
    session_.reset();
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // Starts the program (with more environment variables) and closes the about box.
  TmuxSession& Start(std::vector<std::pair<std::string, std::string>> env = {}) {
    TmuxOptions options;
    options.binary = TmuxSession::BuildPath("kavelo");
    options.workDir = dir_;
    options.env = std::move(env);
    session_ = std::make_unique<TmuxSession>(options);
    EXPECT_TRUE(session_->WaitForText("CD - Verwaltung")) << session_->Screen();
    session_->SendKeys({"Enter"});
    EXPECT_TRUE(session_->WaitForText("Nummer:")) << session_->Screen();
    return *session_;
  }

  // Opens "Farben" in the menu "Bearbeiten", chooses by hot letter, ends with key.
  void Choose(const char* hotLetter, const char* key) {
    TmuxSession& s = *session_;
    s.SendKeys({"M-b"});
    ASSERT_TRUE(s.WaitForText("Reorganisation")) << s.Screen();
    s.SendKeys({"f"});
    ASSERT_TRUE(s.WaitForText("Schwarzweiß, dunkles Menü")) << s.Screen();
    s.SendKeys({hotLetter, key});
    ASSERT_TRUE(s.WaitForTextGone("Farben")) << s.Screen();
  }

  static void ExpectAttr(const StyledCell& cell, uint8_t attr, const char* where) {
    EXPECT_EQ(cell.fg, AnsiOfBios(attr & 7) + ((attr & 8) != 0 ? 8 : 0)) << where;
    EXPECT_EQ(cell.bg, AnsiOfBios((attr >> 4) & 7)) << where;
  }

  void ExpectPalette(const PaletteCase& p) {
    TmuxSession& s = *session_;
    ExpectAttr(s.StyledRow(0)[kMenuBarColumn], p.menuBar, "menu bar");
    std::vector<StyledCell> row = s.StyledRow(kFieldRow);
    ASSERT_GT(row.size(), static_cast<std::size_t>(kValueColumn));
    ExpectAttr(row[kLabelColumn], p.label, "label");
    ExpectAttr(row[kValueColumn], p.value, "value");
  }

  std::string dir_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(ColourChoiceTest, EachPaletteShowsAtOnceAndTheChoiceSurvivesARestart) {
  TmuxSession& s = Start();
  ExpectPalette(kPalettes[0]);
  for (int index : {1, 3, 4, 0, 2}) {
    SCOPED_TRACE(index);
    Choose(kPalettes[index].hotLetter, "Enter");
    ExpectPalette(kPalettes[index]);
  }
  Choose(kPalettes[1].hotLetter, "Escape");  // cancel keeps palette 2
  ExpectPalette(kPalettes[2]);
  s.SendKeys({"M-x"});
  ASSERT_EQ(s.WaitExit(), 0);
  Start();
  ExpectPalette(kPalettes[2]);  // its menu bar differs from palette 0's
}

// NO_COLOR starts in black and white (every cell of the screen in black, light grey or white,
// the windows' shadows in dark grey) until a palette is chosen in "Farben"; the chosen one wins
// over NO_COLOR after a restart.
TEST_F(ColourChoiceTest, NoColorStartsInBlackAndWhiteUntilAPaletteIsChosen) {
  constexpr int kScreenRows = 25;
  TmuxSession& s = Start({{"NO_COLOR", "1"}});
  ExpectPalette(kPalettes[3]);
  for (int y = 0; y < kScreenRows; ++y) {
    for (const StyledCell& cell : s.StyledRow(y)) {
      EXPECT_TRUE(cell.fg == -1 || cell.fg == 0 || cell.fg == 7 || cell.fg == 8 || cell.fg == 15)
          << "row " << y << " fg " << cell.fg;
      EXPECT_TRUE(cell.bg == -1 || cell.bg == 0 || cell.bg == 7)
          << "row " << y << " bg " << cell.bg;
    }
  }
  Choose(kPalettes[0].hotLetter, "Enter");
  ExpectPalette(kPalettes[0]);
  s.SendKeys({"M-x"});
  ASSERT_EQ(s.WaitExit(), 0);
  Start({{"NO_COLOR", "1"}});
  ExpectPalette(kPalettes[0]);
}

}  // namespace
}  // namespace kavelo::e2e
