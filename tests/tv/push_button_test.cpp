// The three-row push button on the in-memory screen: its frames, the pressed look while the
// mouse holds it, and the command it sends.
#include "tv/push_button.h"

#include <gtest/gtest.h>

#include "control_fixture.h"
#include "tv/input_line.h"

namespace kavelo::testing {
namespace {

constexpr uint16_t cmProbe = 141;

// The dialog's origin is screen (0, 1): dialog (x, y) is screen (x, y + 1).
class PushButtonTest : public ControlTest {
 protected:
  void SetUp() override {
    dialog = OpenDialog(TRect(0, 0, 70, 20));
    def = new TPushButton(TRect(2, 2, 16, 5), "~A~bbruch", cmProbe, bfDefault);
    dialog->Insert(def);
    normal = new TPushButton(TRect(20, 2, 34, 5), "~W~eiter", cmOK, bfNormal);
    dialog->Insert(normal);
    line = new TInputLine(TRect(2, 8, 10, 9), 5);
    dialog->Insert(line);
    line->Select();
  }
  std::vector<std::string> Rows(int x0) const {
    return {Row(3, x0, x0 + 14), Row(4, x0, x0 + 14), Row(5, x0, x0 + 14)};
  }
  RecordingDialog* dialog = nullptr;
  TPushButton* def = nullptr;
  TPushButton* normal = nullptr;
  TInputLine* line = nullptr;
};

TEST_F(PushButtonTest, FramesOfTheDefaultAndTheOtherButtons) {
  EXPECT_EQ(Rows(2), (std::vector<std::string>{"\xC9" + std::string(12, '\xCD') + "\xBB",
                                               "\xBA Abbruch    \xBA",
                                               "\xC8" + std::string(12, '\xCD') + "\xBC"}));
  EXPECT_EQ(Rows(20), (std::vector<std::string>{"\xC9" + std::string(12, '\xCD') + "\xB8",
                                                "\xBA  Weiter    \xB3",
                                                "\xD3" + std::string(12, '\xC4') + "\xD9"}));
  EXPECT_EQ(Attr(2, 3), DialogAttr(11));           // default
  EXPECT_EQ(Attr(4, 4), DialogAttr(14));           // hot letter
  EXPECT_EQ(Attr(20, 3), DialogAttr(10));          // normal
  EXPECT_EQ(Row(6, 2, 16), std::string(14, ' '));  // no shadow
}

TEST_F(PushButtonTest, PressedUntilReleaseThenTheCommand) {
  std::vector<std::string> held;
  int waits = 0;
  console.onWait = [&] {
    if (++waits == 1) held = Rows(2);  // waiting for the release
  };
  // Pressed inside, moved out, released outside: it stays pressed and sends all the same.
  console.PushMouse(InputKind::kMouseMove, 40, 12);
  console.PushMouse(InputKind::kMouseUp, 40, 12, 0);
  TEvent event;
  event.what = evMouseDown;
  event.mouse.where = {6, 4};
  event.mouse.buttons = kMouseLeft;
  dialog->HandleEvent(event);
  console.onWait = nullptr;
  EXPECT_EQ(held, (std::vector<std::string>{std::string(14, '\xDC'), "\xDE Abbruch    \xDD",
                                            std::string(14, '\xDF')}));
  // The press itself became the command.
  EXPECT_EQ(event.what, evCommand);
  EXPECT_EQ(event.message.command, cmProbe);
  EXPECT_EQ(event.message.infoPtr, def);
  EXPECT_EQ(Row(3, 2, 16), "\xC9" + std::string(12, '\xCD') + "\xBB");  // up again
}

TEST_F(PushButtonTest, KeysPressItAsAButton) {
  Key(kb::AltLetter('A'));
  Key(kb::kEnter);  // the default button
  EXPECT_EQ(dialog->commands, std::vector<uint16_t>(2, cmProbe));
  TView::DisableCommand(cmProbe);
  app->Idle();
  dialog->commands.clear();
  Click(6, 4);
  EXPECT_TRUE(dialog->commands.empty());
  EXPECT_EQ(Attr(2, 3), DialogAttr(13));
  TView::EnableCommand(cmProbe);
  app->Idle();
}

}  // namespace
}  // namespace kavelo::testing
