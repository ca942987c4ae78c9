// The help file object and the help window on the in-memory screen: the topic shown with
// its references, Tab and Shift-Tab, Enter, Alt-F1, scrolling by keys, wheel and scroll bar,
// the mouse, a context without a topic, and Esc.

#include "tv/help_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "control_fixture.h"
#include "platform/cp437.h"
#include "platform/file_system.h"
#include "tv/help_viewer.h"
#include "tv/scroll_bar.h"

namespace kavelo::testing {
namespace {

namespace fs = std::filesystem;

// The window (66 by 20) centred on the 80 by 25 screen: columns 7..72, rows 2..21. The
// viewer's first text column (after its margin) is screen column 9, its first row screen row 3; 18
// rows.
constexpr int kTextX = 9;
// One row below the window's top frame line on row 2.
constexpr int kTopY = 3;
// The window's 20 rows less the two frame rows.
constexpr int kRows = 18;

HelpBook SampleBook() {
  HelpTopic start;
  start.paragraphs.push_back({false, " Start", {}});
  start.paragraphs.push_back({true, "Zum Thema Zwei und Drei.", {{10, 4, 2}, {19, 4, 3}}});
  for (int i = 1; i <= 30; ++i)
    start.paragraphs.push_back({false, "Zeile " + std::to_string(i), {}});
  start.paragraphs.push_back({true, "Nach Ende.", {{5, 4, 2}}});
  HelpBook book;
  book.topics = {start, HelpTopic{{{true, "Thema zwei", {}}}},
                 HelpTopic{{{true, "Thema drei", {}}}}};
  book.contexts = {{0, 0}, {2, 1}, {3, 2}};
  return book;
}

class HelpWindowTest : public ControlTest {
 protected:
  // Process id and test name keep the files of tests running at the same time apart.
  HelpWindowTest() {
    path_ = fs::temp_directory_path() /
            ("kavelo_helpwin_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  // remove_all also copes with the directory that one test leaves at this path, and with nothing
  // being there.
  ~HelpWindowTest() override { fs::remove_all(path_); }

  // The stream is a temporary, so the bytes are flushed and the file closed at the end of that
  // statement, before Open reads it. Another call overwrites the same file.
  std::unique_ptr<THelpFile> FileWith(const std::string& bytes) {
    std::ofstream(path_, std::ios::binary) << bytes;
    int error = 0;
    return std::make_unique<THelpFile>(DefaultFileSystem().Open(path_, OpenMode::kRead, &error));
  }
  // Inserts the window into the running application, unlike the modal tests, which hand theirs to
  // ExecView.
  THelpViewer* Open(uint16_t context) {
    window = new THelpWindow(FileWith(WriteHelpFile(SampleBook())), context);
    app->Insert(window);
    return window->Viewer();
  }
  // Twenty columns of a viewer row, counted from the top of the viewer and not of the topic;
  // shorter lines come back padded with blanks.
  std::string Text(int row) { return Row(kTopY + row, kTextX, kTextX + 20); }

  static constexpr uint8_t kText = 0x30;         // application colour 21 of palette 0
  static constexpr uint8_t kRef = 0x31;          // 16
  static constexpr uint8_t kSelectedRef = 0x21;  // 22

  fs::path path_;
  THelpWindow* window = nullptr;
};

TEST_F(HelpWindowTest, TheFileObjectRefusesWhatIsNoHelpFile) {
  EXPECT_TRUE(FileWith(WriteHelpFile(SampleBook()))->Ok());
  EXPECT_FALSE(FileWith("")->Ok());
  // The right magic but only 8 bytes, half of the 16-byte header.
  EXPECT_FALSE(FileWith("KAVHELP\x1A")->Ok());
  EXPECT_FALSE(THelpFile(nullptr).Ok());
  fs::remove(path_);
  // Opening a directory may fail, or succeed and then fail on reading; either way the object must
  // not be Ok.
  fs::create_directory(path_);
  int error = 0;
  std::unique_ptr<File> directory = DefaultFileSystem().Open(path_, OpenMode::kRead, &error);
  EXPECT_FALSE(THelpFile(std::move(directory)).Ok());
}

TEST_F(HelpWindowTest, ShowsTheTopicInAFramedWindowTitledHilfe) {
  Open(0);
  EXPECT_NE(Row(2, 7, 73).find(" Hilfe "), std::string::npos) << Row(2);
  EXPECT_EQ(Text(0), " Start              ");
  EXPECT_EQ(Text(1), "Zum Thema Zwei und D");
  EXPECT_EQ(Attr(kTextX + 1, kTopY + 1), kText);
  // "Zwei" starts at text position 10, so this is its second letter.
  EXPECT_EQ(Attr(kTextX + 11, kTopY + 1), kRef);  // "Zwei"
  EXPECT_EQ(Attr(kTextX + 20, kTopY + 1), kRef);  // "Drei"
  EXPECT_EQ(Attr(kTextX + 15, kTopY + 1), kText);
  EXPECT_EQ(Text(kRows - 1), "Zeile 16            ");
  // The scroll bar in the right frame column.
  EXPECT_EQ(static_cast<uint8_t>(Row(kTopY, 72, 73)[0]), 0x1E);
}

TEST_F(HelpWindowTest, TabShiftTabAndEnterFollowAReferenceAltF1ComesBack) {
  THelpViewer* viewer = Open(0);
  EXPECT_EQ(viewer->Selected(), -1);
  Key(kb::kTab);
  EXPECT_EQ(viewer->Selected(), 0);
  EXPECT_EQ(Attr(kTextX + 11, kTopY + 1), kSelectedRef);
  EXPECT_EQ(Attr(kTextX + 20, kTopY + 1), kRef);
  Key(kb::kTab);
  EXPECT_EQ(viewer->Selected(), 1);
  Key(kb::kShiftTab);
  Key(kb::kShiftTab);  // round to the last reference, at the end of the topic
  EXPECT_EQ(viewer->Selected(), 2);
  EXPECT_EQ(viewer->TopLine(), 32 - kRows + 1);
  EXPECT_NE(Row(kTopY + kRows - 1).find("Nach Ende."), std::string::npos);
  Key(kb::kTab);  // round to the first again, scrolled back into view
  EXPECT_EQ(viewer->Selected(), 0);
  EXPECT_EQ(viewer->TopLine(), 1);
  Key(kb::kTab);
  Key(kb::kEnter);
  EXPECT_EQ(viewer->Context(), 3);
  EXPECT_EQ(Text(0), "Thema drei          ");
  EXPECT_EQ(viewer->Selected(), -1);
  // Going back restores the selection and the scroll position along with the topic.
  Key(kb::kAltF1);
  EXPECT_EQ(viewer->Context(), 0);
  EXPECT_EQ(viewer->Selected(), 1);
  EXPECT_EQ(viewer->TopLine(), 1);
  EXPECT_EQ(Attr(kTextX + 20, kTopY), kSelectedRef);
  Key(kb::kAltF1);  // nothing further back
  EXPECT_EQ(viewer->Context(), 0);
  // The restored selection is still "Drei", so Enter leads there again without a Tab. The second
  // Enter meets a topic with no references.
  Key(kb::kEnter);
  Key(kb::kEnter);  // Enter without a selection does nothing
  EXPECT_EQ(viewer->Context(), 3);
}

TEST_F(HelpWindowTest, KeysWheelAndScrollBarScroll) {
  THelpViewer* viewer = Open(0);
  auto* bar = dynamic_cast<TScrollBar*>(window->Subviews()[1]);
  ASSERT_NE(bar, nullptr);
  // 33 lines less 18 visible rows gives 15 as the last top line.
  EXPECT_EQ(bar->MaxValue(), 33 - kRows);
  struct Step {
    uint16_t key;
    int top;
  };
  const Step steps[] = {{kb::kDown, 1},  {kb::kDown, 2}, {kb::kUp, 1},        {kb::kPgDn, 18},
                        {kb::kPgDn, 15}, {kb::kUp, 14},  {kb::kHome, 0},      {kb::kUp, 0},
                        {kb::kEnd, 15},  {kb::kPgUp, 0}, {kb::kCtrlPgDn, 15}, {kb::kCtrlPgUp, 0}};
  for (const Step& s : steps) {
    Key(s.key);
    EXPECT_EQ(viewer->TopLine(), std::min(s.top, 15)) << std::hex << s.key;
    // The bar must follow when the viewer is moved by keys.
    EXPECT_EQ(bar->Value(), viewer->TopLine());
  }
  InputEvent wheel;
  wheel.kind = InputKind::kMouseWheel;
  wheel.wheel = 1;
  wheel.where = {20, 10};
  console.PushEvent(wheel);
  Pump();
  // One wheel step scrolls three lines.
  EXPECT_EQ(viewer->TopLine(), 3);
  Click(72, kTopY + kRows - 1);  // the scroll bar's down arrow
  EXPECT_EQ(viewer->TopLine(), 4);
  EXPECT_EQ(Text(0), "Zeile 3             ");
}

TEST_F(HelpWindowTest, AClickSelectsAReferenceADoubleClickFollowsIt) {
  THelpViewer* viewer = Open(0);
  // Position 21 falls inside "Drei", which covers 19 to 22.
  Click(kTextX + 21, kTopY + 1);
  EXPECT_EQ(viewer->Selected(), 1);
  Click(kTextX + 3, kTopY + 1);  // plain text: the selection stays
  EXPECT_EQ(viewer->Selected(), 1);
  // The true makes this a double click; it selects and follows "Zwei" at once, although "Drei" was
  // selected.
  Click(kTextX + 12, kTopY + 1, true);
  EXPECT_EQ(viewer->Context(), 2);
  EXPECT_EQ(Text(0), "Thema zwei          ");
}

TEST_F(HelpWindowTest, AContextWithoutATopicSaysSoAndLeadsToTheOverview) {
  // The sample book has no context 4711, so the viewer shows a substitute page whose reference
  // leads to context 0.
  THelpViewer* viewer = Open(4711);
  EXPECT_EQ(Text(0), "Keine Hilfe zu diese");
  EXPECT_NE(Row(kTopY + 2).find("Hilfekontext 4711"), std::string::npos) << Row(kTopY + 2);
  Key(kb::kTab);
  Key(kb::kEnter);
  EXPECT_EQ(viewer->Context(), 0);
  EXPECT_EQ(Text(0), " Start              ");
}

TEST_F(HelpWindowTest, EscEndsTheModalWindowAndClosesAnotherOne) {
  auto* modal = new THelpWindow(FileWith(WriteHelpFile(SampleBook())), 0);
  // The keys must be queued before ExecView, which does not return until the window ends. Tab is
  // there to show that an ordinary key leaves the run going.
  console.PushKey(kb::kTab);
  console.PushKey(kb::kEsc);
  EXPECT_EQ(app->ExecView(modal), cmCancel);
  EXPECT_EQ(console.PendingEvents(), 0u);
  delete modal;
  Open(0);
  EXPECT_EQ(app->Current(), window);
  Key(kb::kEsc);
  // Looks for the window by address alone, without touching the object after it was closed.
  for (TView* v : app->Subviews()) EXPECT_NE(v, window);
}

// The text has 34 + 1 + 35 = 70 characters: too long for the 62 columns of the normal window, so
// it breaks at the blank, and short enough for the 76 after zooming.
TEST_F(HelpWindowTest, ZoomLaysTheTopicOutForTheNewWidth) {
  HelpBook book;
  book.topics = {HelpTopic{{{true, std::string(34, 'a') + " " + std::string(35, 'b'), {}}}}};
  book.contexts = {{0, 0}};
  window = new THelpWindow(FileWith(WriteHelpFile(book)), 0);
  app->Insert(window);
  EXPECT_EQ(window->Viewer()->Layout().lines.size(), 2u);  // 70 characters in 62 columns
  window->Zoom();  // the whole screen: a viewer of 78 columns, 76 for the text
  EXPECT_EQ(window->Viewer()->size.x, 78);
  EXPECT_EQ(window->Viewer()->Layout().lines,
            (std::vector<std::string>{std::string(34, 'a') + " " + std::string(35, 'b')}));
  // Zoomed, the frame takes row 0 and column 0 and the margin column 1, so the text begins at
  // column 2 of row 1.
  EXPECT_EQ(Row(1, 2, 5), "aaa");
}

TEST_F(HelpWindowTest, TheCloseIconEndsTheModalWindow) {
  auto* modal = new THelpWindow(FileWith(WriteHelpFile(SampleBook())), 0);
  // Window column 3 is screen column 7 + 3 = 10, the middle of the icon. Press and release are
  // both queued before the modal run starts.
  console.PushMouse(InputKind::kMouseDown, 10, 2);  // [■] at window columns 2..4
  console.PushMouse(InputKind::kMouseUp, 10, 2, 0);
  EXPECT_EQ(app->ExecView(modal), cmCancel);
  delete modal;
}

}  // namespace
}  // namespace kavelo::testing
