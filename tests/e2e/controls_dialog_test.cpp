// One dialog with every control (tests/programs/controls-demo) driven in tmux by keyboard
// and by mouse; the message box afterwards shows what the controls handed back.

#include <gtest/gtest.h>

#include <string>

#include "tmux_session.h"

namespace kavelo::e2e {
namespace {

// Screen places: the dialog's origin is screen (2, 2), so dialog (x, y) is (x + 2, y + 2).
constexpr int kNameRow = 6;
constexpr int kNameLeft = 16;  // the name line's first column (its left arrow)
constexpr int kAnzahlRow = 8;
constexpr int kTinteRow = 12;
constexpr int kListLeft = 46;
constexpr int kListTop = 6;
constexpr int kBarColumn = 72;
constexpr int kBarDownRow = 15;
constexpr int kOkButtonRow = 17;

class ControlsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux fehlt";
    TmuxOptions options;
    options.binary = TmuxSession::BuildPath("controls-demo");
    session_ = std::make_unique<TmuxSession>(options);
    ASSERT_TRUE(session_->Started());
    ASSERT_TRUE(session_->WaitForText("Steuerelemente")) << session_->Screen();
    ASSERT_TRUE(session_->WaitForText("Eintrag 10")) << session_->Screen();
  }
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(ControlsDialogTest, ByKeyboard) {
  TmuxSession& s = *session_;
  EXPECT_NE(s.Row(3).find("Alle Steuerelemente"), std::string::npos) << s.Screen();
  EXPECT_NE(s.Row(4).find("(TAB nächstes Feld)"), std::string::npos) << s.Screen();
  // The selected "Vorgabe" is replaced; a text longer than the line scrolls and shows the
  // arrow on the left.
  s.SendText("Die Beatles aus Liverpool in England");
  ASSERT_TRUE(s.WaitForText("aus Liverpool in England")) << s.Screen();
  EXPECT_NE(s.Row(kNameRow).find("◄ aus Liverpool in England"), std::string::npos)
      << s.Row(kNameRow);
  s.SendKeys({"Home"});
  ASSERT_TRUE(s.WaitForText("  Die Beatles aus Liverpool►")) << s.Screen();
  // The number line refuses letters; the radio buttons move with Down.
  s.SendKeys({"Tab"});
  s.SendText("1x2");
  s.SendKeys({"Tab", "Down", "Tab", "NPage"});
  ASSERT_TRUE(s.WaitForText("Eintrag 11")) << s.Screen();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Information")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("Ergebnis: 10")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("Name: Die Beatles aus Live")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("Anzahl: 12 Drucker: 1")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("Zeile: Eintrag 11")) << s.Screen();
  s.SendKeys({"Enter"});
  EXPECT_EQ(s.WaitExit(), 0);
}

TEST_F(ControlsDialogTest, EscapeCancels) {
  TmuxSession& s = *session_;
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForText("Ergebnis: 11")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("Name: Vorgabe")) << s.Screen();
  s.SendKeys({"Escape"});
  EXPECT_EQ(s.WaitExit(), 0);
}

TEST_F(ControlsDialogTest, ByMouse) {
  TmuxSession& s = *session_;
  session_->Click(18, kTinteRow);  // "Tinte"
  ASSERT_TRUE(s.WaitForText("(•) Tinte")) << s.Screen();
  session_->Click(kListLeft + 4, kListTop + 3);  // "Eintrag 4"
  session_->Click(kBarColumn, kBarDownRow);      // one line further
  session_->Click(kNameLeft + 3, kAnzahlRow);    // behind the "7"
  s.SendText("3");
  ASSERT_TRUE(s.WaitForText("73")) << s.Screen();
  session_->Click(20, kOkButtonRow);
  ASSERT_TRUE(s.WaitForText("Ergebnis: 10")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("Name: Vorgabe")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("Anzahl: 73 Drucker: 2")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("Zeile: Eintrag 5")) << s.Screen();
  // The box's "O~K~" button: centred in the box (columns 20..59), on the box's row 6.
  session_->Click(40, 14);
  EXPECT_EQ(s.WaitExit(), 0);
}

}  // namespace
}  // namespace kavelo::e2e
