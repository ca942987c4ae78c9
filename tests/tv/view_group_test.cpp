// Views and groups: clipped drawing, event routing, messages, modal execution, window
// selection and closing, the cursor, and a resize of the terminal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/tv-demo/demo_app.h"
#include "script_console.h"
#include "tv/application.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/frame.h"
#include "tv/status_line.h"

namespace kavelo {
namespace {

using testing::ConsoleScope;
using testing::ScriptConsole;

// A view that fills itself with one character and records the events it gets.
class TProbe : public TView {
 public:
  TProbe(const TRect& r, char ch, std::vector<std::string>* log = nullptr, bool clears = false)
      : TView(r), ch_(ch), log_(log), clears_(clears) {
    // The mask decides which kinds of event a view is offered; the broadcast bit is added so that
    // the broadcast and message tests reach the probe.
    eventMask |= evBroadcast;
  }
  void Draw() override {
    TDrawBuffer b;
    b.MoveChar(0, static_cast<uint8_t>(ch_), 0x07, size.x);
    WriteLine(0, 0, size.x, size.y, b);
    ++draws;
  }
  void HandleEvent(TEvent& event) override {
    TView::HandleEvent(event);
    // The base class goes first and may use the event up; the probe then neither records it nor
    // clears it a second time.
    if (event.what == evNothing) return;
    if (log_ != nullptr) log_->push_back(std::string(1, ch_));
    // Clearing marks the event as answered, which is how message() comes to return this view.
    if (clears_) ClearEvent(event);
  }
  // Lets a test tell a draw that was skipped from one that painted the same characters again.
  int draws = 0;

 private:
  char ch_;
  // Not owned, and null when nothing is to be recorded. The tests declare the vector before the
  // group that holds the probe, so it outlives the probe.
  std::vector<std::string>* log_;
  bool clears_;
};

class ViewGroupTest : public ::testing::Test {
 protected:
  ScriptConsole console;
  // Must stay below console: members are built in order and destroyed in reverse, so the scope
  // starts with a finished console and ends before it goes.
  ConsoleScope scope{console};
};

TEST_F(ViewGroupTest, DrawingIsClippedToTheOwnerAndToViewsInFront) {
  TApplication app;
  auto* back = new TWindow(TRect(0, 0, 30, 10), "A", 1);
  auto* backProbe = new TProbe(TRect(1, 1, 40, 9), 'a');  // wider than its window
  back->Insert(backProbe);
  app.InsertWindow(back);
  auto* front = new TWindow(TRect(10, 3, 40, 12), "B", 2);
  front->Insert(new TProbe(TRect(1, 1, 29, 8), 'b'));
  app.InsertWindow(front);
  // The back probe is redrawn last on purpose: without clipping, this draw would paint over the
  // front window.
  backProbe->DrawView();
  // Row 5 of the screen: the back probe from column 1 up to the front window at 10.
  EXPECT_EQ(console.RowText(5, 1, 10), std::string(9, 'a'));
  // The desktop begins at screen row 1, below the menu bar. Screen row 5 is thus desktop row 4,
  // which is row 1 inside the front window, the first row of its probe.
  EXPECT_EQ(console.CellAt(10, 5).ch, 0xBA);  // the front window's left edge
  // The front probe spans columns 1 to 28 of a window at column 10, so 11 to 38 on the screen: 28
  // cells.
  EXPECT_EQ(console.RowText(5, 11, 39), std::string(28, 'b'));
  // Nothing of the back probe beyond its own window's right edge (column 29).
  EXPECT_EQ(console.RowText(2, 30, 40), std::string(10, '\xB0'));
}

TEST_F(ViewGroupTest, AViewThatCannotBeSeenDoesNotDraw) {
  TApplication app;
  auto* back = new TWindow(TRect(0, 0, 30, 10), "A", 1);
  app.InsertWindow(back);
  auto* front = new TWindow(TRect(10, 3, 40, 12), "B", 2);
  front->options &= static_cast<uint16_t>(~ofBuffered);  // no cached copy to keep up to date
  auto* covered = new TProbe(TRect(12, 2, 16, 4), 'c');
  front->Insert(covered);
  app.InsertWindow(front);
  back->Select();  // to the front: it covers (22,5)-(26,7) of the desktop
  // Inserting and reordering may have drawn the probe already, so the checks compare with the
  // count at this point and not with zero.
  const int draws = covered->draws;
  covered->DrawView();
  EXPECT_EQ(covered->draws, draws);
  back->Hide();
  // Uncovering the probe draws it exactly once. Screen row 6 in the next check is desktop row 5,
  // the probe's first row.
  EXPECT_EQ(covered->draws, draws + 1);
  EXPECT_EQ(console.RowText(6, 22, 26), "cccc");
}

TEST_F(ViewGroupTest, KeysGoThroughPreProcessFocusedAndPostProcessViews) {
  std::vector<std::string> log;
  TGroup group(TRect(0, 0, 20, 5));
  auto* pre = new TProbe(TRect(0, 0, 1, 1), 'p', &log);
  pre->options |= ofPreProcess;
  auto* focused = new TProbe(TRect(1, 0, 2, 1), 'f', &log);
  focused->options |= ofSelectable;
  auto* post = new TProbe(TRect(2, 0, 3, 1), 'q', &log);
  post->options |= ofPostProcess;
  // Neither selectable nor marked for pre- or post-processing, so the key must pass it by; only
  // the broadcast adds "o" to the log.
  auto* other = new TProbe(TRect(3, 0, 4, 1), 'o', &log);
  // Inserted in the reverse of the expected key order, so a group that simply delivered keys in
  // insertion order would log q, f, p and fail.
  group.Insert(post);
  group.Insert(focused);
  group.Insert(pre);
  group.Insert(other);
  // The only selectable view became current on insertion. The key check rests on this, hence
  // ASSERT, which stops the test here.
  ASSERT_EQ(group.Current(), focused);
  TEvent key;
  key.what = evKeyDown;
  key.keyDown.keyCode = kb::kF5;
  group.HandleEvent(key);
  EXPECT_EQ(log, (std::vector<std::string>{"p", "f", "q"}));

  // A broadcast reaches every subview; a view that clears it stops it.
  log.clear();
  TEvent broadcast;
  broadcast.what = evBroadcast;
  broadcast.message.command = cmCommandSetChanged;
  group.HandleEvent(broadcast);
  // Broadcasts follow insertion order and ignore the phases that ordered the key.
  EXPECT_EQ(log, (std::vector<std::string>{"q", "f", "p", "o"}));
}

TEST_F(ViewGroupTest, MouseGoesToTheFrontmostViewUnderIt) {
  std::vector<std::string> log;
  TGroup group(TRect(0, 0, 20, 5));
  group.SetState(sfSelected, true);
  // The two probes overlap in columns 5 to 9. The click at column 7 hits both and goes to the
  // later one, column 2 lies in the first alone, and column 17 hits neither, so it adds nothing to
  // the log.
  group.Insert(new TProbe(TRect(0, 0, 10, 5), 'b', &log));
  group.Insert(new TProbe(TRect(5, 0, 15, 5), 'f', &log));
  TEvent click;
  click.what = evMouseDown;
  click.mouse.where = {7, 2};
  group.HandleEvent(click);
  // The event object is reused, and a handler may have set its kind to evNothing, so the kind is
  // set again before each click.
  click.what = evMouseDown;
  click.mouse.where = {2, 2};
  group.HandleEvent(click);
  click.what = evMouseDown;
  click.mouse.where = {17, 2};
  group.HandleEvent(click);
  EXPECT_EQ(log, (std::vector<std::string>{"f", "b"}));
}

TEST_F(ViewGroupTest, MessageReturnsTheViewThatAnswered) {
  TGroup group(TRect(0, 0, 20, 5));
  group.Insert(new TProbe(TRect(0, 0, 1, 1), 'x'));
  auto* answering = new TProbe(TRect(1, 0, 2, 1), 'y', nullptr, true);
  group.Insert(answering);
  // The first probe sees the broadcast but leaves it uncleared, so it travels on to the second,
  // which clears it and is returned. When no view clears it, or there is no receiver, the result
  // is null.
  EXPECT_EQ(message(&group, evBroadcast, cmReceivedFocus, nullptr), answering);
  TGroup silent(TRect(0, 0, 5, 5));
  silent.Insert(new TProbe(TRect(0, 0, 1, 1), 'z'));
  EXPECT_EQ(message(&silent, evBroadcast, cmReceivedFocus, nullptr), nullptr);
  EXPECT_EQ(message(nullptr, evBroadcast, cmReceivedFocus, nullptr), nullptr);
}

// A dialog that ends with OK on the key 'o' and refuses the first OK.
class TRefusingDialog : public TDialog {
 public:
  TRefusingDialog() : TDialog(TRect(10, 5, 50, 15), "Frage") {}
  void HandleEvent(TEvent& event) override {
    if (event.what == evKeyDown && event.keyDown.keyCode == 'o') {
      // Ends the modal state directly instead of sending a command, then clears the key so that no
      // other handler acts on it.
      EndModal(cmOK);
      ClearEvent(event);
      return;
    }
    TDialog::HandleEvent(event);
  }
  bool Valid(uint16_t command) override {
    asked.push_back(command);
    // The command is recorded first, so the size is 1 during the first question and a cmOK is
    // refused; from the second question on it passes. Other commands pass at once.
    return command != cmOK || asked.size() > 1;
  }
  std::vector<uint16_t> asked;
};

TEST_F(ViewGroupTest, ExecViewRunsUntilEndModalAndAsksValid) {
  TApplication app;
  // The whole script is queued beforehand because ExecView returns only when the dialog has ended;
  // the check given to Then runs between the two keys.
  console.Key('o');
  console.Then([&] {
    // Still running: the first OK was refused; the dialog is on the desktop.
    EXPECT_NE(console.RowText(6).find("Frage"), std::string::npos);
  });
  console.Key('o');
  auto* dialog = new TRefusingDialog;
  EXPECT_EQ(TProgram::deskTop->ExecView(dialog), cmOK);
  EXPECT_EQ(dialog->asked, (std::vector<uint16_t>{cmOK, cmOK}));
  // ExecView takes the dialog out of the desktop again but does not delete it, so the test still
  // reads its fields and frees it itself.
  EXPECT_EQ(dialog->Owner(), nullptr);
  EXPECT_EQ(console.RowText(6).find("Frage"), std::string::npos);
  delete dialog;

  console.Key(kb::kEsc);
  auto* second = new TRefusingDialog;
  // Valid lets cmCancel through the first time, so a single Esc is enough.
  EXPECT_EQ(TProgram::deskTop->ExecView(second), cmCancel);
  delete second;
}

TEST_F(ViewGroupTest, StatusKeysWorkInsideAModalDialog) {
  TApplication app;
  std::vector<uint16_t> seen;
  class TRecordingDialog : public TDialog {
   public:
    explicit TRecordingDialog(std::vector<uint16_t>& seen)
        : TDialog(TRect(10, 5, 50, 15), "D"), seen_(seen) {}
    void HandleEvent(TEvent& event) override {
      // Recorded before the base class runs, because that may clear the event. The Esc key shows
      // up here too, as the cmCancel command it is turned into.
      if (event.what == evCommand) seen_.push_back(event.message.command);
      TDialog::HandleEvent(event);
    }
    std::vector<uint16_t>& seen_;
  };
  console.Key(kb::kF10);  // the standard status line: F10 is cmMenu
  console.Key(kb::kEsc);
  auto* dialog = new TRecordingDialog(seen);
  EXPECT_EQ(TProgram::deskTop->ExecView(dialog), cmCancel);
  EXPECT_EQ(seen, (std::vector<uint16_t>{cmMenu, cmCancel}));
  delete dialog;
}

TEST_F(ViewGroupTest, AltNumberSelectsTheWindowAndTheCloseIconClosesIt) {
  // The demo gets its time and its number from these two functions; constants keep the screen the
  // same on every run.
  demo::TDemoApp app([] { return TimeOfDay{}; }, [] { return std::size_t{0}; });
  auto* second = new TWindow(TRect(20, 5, 60, 15), "Zweites", 2);
  app.InsertWindow(second);
  console.Then([&] { EXPECT_EQ(TProgram::deskTop->Current(), second); });
  console.Key(kb::AltDigit('1'));
  console.Then([&] {
    EXPECT_EQ(TProgram::deskTop->Current(), app.commandView->Owner());
    EXPECT_TRUE(app.commandView->Owner()->GetState(sfActive));
    EXPECT_FALSE(second->GetState(sfActive));
    EXPECT_EQ(console.RowText(3, 5, 7), "\xC9\xCD");  // active again: double line
  });
  console.Key(kb::AltDigit('2'));
  console.Then([&] { EXPECT_EQ(TProgram::deskTop->Current(), second); });
  // A click on the close icon of the second window (column 22 of row 6).
  console.Click(23, 6);
  console.Then([&] {
    EXPECT_EQ(TProgram::deskTop->Current(), app.commandView->Owner());
    // These cells lay inside the second window, which covered columns 20 to 59 and screen rows 6
    // to 15; the desktop pattern shows that it is gone.
    EXPECT_EQ(console.RowText(10, 50, 60), std::string(10, '\xB0'));
  });
  // Everything above is only queued; the steps and their checks take place inside Run.
  app.Run();
}

TEST_F(ViewGroupTest, FrameMovesZoomsAndResizesTheWindowByMouse) {
  TApplication app;
  auto* window = new TWindow(TRect(5, 2, 45, 12), "W", 1);
  app.InsertWindow(window);
  // Drag the top line from (20,3) to (30,8): the window moves by (10,5).
  console.Down(20, 3);
  // The stop on the way matters: a frame that added the whole distance from the starting point at
  // each move would shift the window by 5 and then 10 columns, 15 in all instead of 10.
  console.Move(25, 5);
  console.Move(30, 8);
  console.Up(30, 8);
  console.Then([&] {
    EXPECT_EQ(window->GetBounds(), TRect(15, 7, 55, 17));
    EXPECT_EQ(console.CellAt(15, 8).ch, 0xC9);
    EXPECT_EQ(console.CellAt(5, 3).ch, 0xB0);  // the old place shows the desktop again
  });
  // Drag the lower right corner from (54,17) to (59,19): the window grows by (5,2).
  console.Down(54, 17);
  console.Move(59, 19);
  console.Up(59, 19);
  console.Then([&] { EXPECT_EQ(window->GetBounds(), TRect(15, 7, 60, 19)); });
  // The zoom icon (five columns before the right edge) toggles the desktop's full size.
  console.Click(56, 8);
  console.Then([&] {
    // The full desktop is 23 rows high: 25 on the screen less the menu bar and the status line.
    EXPECT_EQ(window->GetBounds(), TRect(0, 0, 80, 23));
    EXPECT_EQ(console.CellAt(0, 1).ch, 0xC9);
  });
  // The icon has moved with the right edge: 4 columns before 60 was 56, 4 before 80 is 76. The
  // second click brings back the bounds from before the zoom.
  console.Click(76, 1);
  console.Then([&] { EXPECT_EQ(window->GetBounds(), TRect(15, 7, 60, 19)); });
  app.Run();
}

TEST_F(ViewGroupTest, CtrlF5MovesAndResizesTheWindowByKeyboard) {
  constexpr uint16_t kCtrlF5 = 0x6200;
  TApplication app;
  auto* window = new TWindow(TRect(5, 2, 45, 12), "W", 1);
  app.InsertWindow(window);
  console.Key(kCtrlF5);
  console.Key(kb::kRight);
  console.Key(kb::kRight);
  console.Key(kb::kDown);
  // With Shift the arrow moves the right edge alone. Two steps right and one down turn (5,2,45,12)
  // into (7,3,47,13), and this key makes the 47 a 48.
  console.Key(kb::kRight, kShiftLeft);
  console.Key(kb::kEnter);
  console.Then([&] { EXPECT_EQ(window->GetBounds(), TRect(7, 3, 48, 13)); });
  console.Key(kCtrlF5);
  // Moves the window to column 6 first, so that Esc has something to undo.
  console.Key(kb::kLeft);
  console.Key(kb::kEsc);  // Esc puts the window back
  console.Then([&] { EXPECT_EQ(window->GetBounds(), TRect(7, 3, 48, 13)); });
  app.Run();
}

TEST_F(ViewGroupTest, TheHighlightedMenuItemGivesTheCurrentHelpContext) {
  demo::TDemoApp app([] { return TimeOfDay{}; }, [] { return std::size_t{0}; });
  console.Then([&] { EXPECT_EQ(app.CurrentHelpCtx(), hcNoContext); });
  console.Key(kb::AltLetter('D'));
  console.Then([&] { EXPECT_EQ(app.CurrentHelpCtx(), demo::hcNew); });
  console.Key(kb::kDown);
  console.Then([&] { EXPECT_EQ(app.CurrentHelpCtx(), demo::hcOpen); });
  // The first Esc closes the box but leaves its title highlighted in the bar, hence the menu's own
  // context; the second leaves the menu altogether.
  console.Key(kb::kEsc);
  console.Then([&] { EXPECT_EQ(app.CurrentHelpCtx(), demo::hcFile); });
  console.Key(kb::kEsc);
  console.Then([&] { EXPECT_EQ(app.CurrentHelpCtx(), hcNoContext); });
  app.Run();
}

TEST_F(ViewGroupTest, TabMovesThroughTheControlsInInsertionOrder) {
  TApplication app;
  auto* dialog = new TDialog(TRect(10, 5, 50, 15), "D");
  std::vector<TProbe*> controls;
  for (int i = 0; i < 3; ++i) {
    controls.push_back(new TProbe(TRect(2, 2 + i, 10, 3 + i), static_cast<char>('1' + i)));
    controls.back()->options |= ofSelectable;
    dialog->Insert(controls.back());
  }
  app.InsertWindow(dialog);
  // Each selectable control becomes current as it is inserted, so the last one holds the selection
  // here and the next step has to wrap round to the first.
  EXPECT_EQ(dialog->Current(), controls[2]);
  dialog->SelectNext(true);
  EXPECT_EQ(dialog->Current(), controls[0]);
  TEvent tab;
  tab.what = evKeyDown;
  tab.keyDown.keyCode = kb::kTab;
  dialog->HandleEvent(tab);
  EXPECT_EQ(dialog->Current(), controls[1]);
  EXPECT_TRUE(controls[1]->GetState(sfFocused));
  EXPECT_FALSE(controls[0]->GetState(sfFocused));
  // The Tab was used up by the dialog, so the kind must be set again before the object can carry
  // another key.
  tab.what = evKeyDown;
  tab.keyDown.keyCode = kb::kShiftTab;
  dialog->HandleEvent(tab);
  EXPECT_EQ(dialog->Current(), controls[0]);
}

TEST_F(ViewGroupTest, CursorShowsAtTheFocusedViewUnlessCovered) {
  TApplication app;
  auto* window = new TWindow(TRect(0, 0, 30, 10), "W", 1);
  auto* field = new TProbe(TRect(2, 2, 20, 3), 'f');
  field->options |= ofSelectable;
  window->Insert(field);
  app.InsertWindow(window);
  field->SetCursor(3, 0);
  field->ShowCursor();
  // No event loop runs in this test, so the cursor is brought up to date by hand.
  app.UpdateCursor();
  EXPECT_TRUE(console.CursorVisible());
  // Column 2 + 3 = 5; row 2 + 0, plus one for the menu bar, gives 3.
  EXPECT_EQ(console.Cursor(), (CellPoint{5, 3}));
  // Covers desktop columns 2 to 19 and rows 1 to 7, and so the cursor's cell at (5,2).
  app.InsertWindow(new TWindow(TRect(2, 1, 20, 8), "Darüber", 2));
  app.UpdateCursor();
  EXPECT_FALSE(console.CursorVisible());
}

// A console that counts the cells written outside the screen.
class BoundedConsole : public ScriptConsole {
 public:
  using ScriptConsole::ScriptConsole;
  void Write(int x, int y, const Cell* cells, int count) override {
    // Measured against the size at the time of the call, so a view that still uses its old width
    // after a shrink is caught. A run may end exactly at the edge: 10 cells from column 70 fit a
    // width of 80. One call adds one at most.
    if (y < 0 || y >= Height() || x < 0 || x + count > Width()) ++outside;
    ScriptConsole::Write(x, y, cells, count);
  }
  int outside = 0;
};

TEST(Resize, StatusLineMovesToTheLastRowMenuBarAndDesktopWiden) {
  BoundedConsole console;
  ConsoleScope scope(console);
  demo::TDemoApp app([] { return TimeOfDay{1, 2, 3}; }, [] { return std::size_t{42}; });
  console.ResizeTo(100, 30);
  console.Then([&] {
    EXPECT_EQ(console.RowText(29, 0, 10), " F1 Hilfe ");
    EXPECT_EQ(console.RowText(28, 95, 100), std::string(5, '\xB0'));
    EXPECT_EQ(console.RowText(0, 91, 100), " 01:02:03");
    EXPECT_EQ(console.RowText(29, 90, 99), "       42");
    EXPECT_EQ(TProgram::menuBar->size.x, 100);
    // 30 rows less the two bars leave 28, on screen rows 1 to 28, so row 28 above is the desktop's
    // last.
    EXPECT_EQ(TProgram::deskTop->size, (TPoint{100, 28}));
    EXPECT_EQ(TProgram::statusLine->origin.y, 29);
  });
  console.ResizeTo(80, 25);
  console.Then([&] {
    EXPECT_EQ(console.RowText(24, 0, 10), " F1 Hilfe ");
    EXPECT_EQ(console.RowText(0, 71, 80), " 01:02:03");
    EXPECT_EQ(console.RowText(23, 75, 80), std::string(5, '\xB0'));
  });
  app.Run();
  EXPECT_EQ(console.outside, 0);
}

TEST(ScreenRestore, TheApplicationLeavesABlankScreenWithTheCursorShown) {
  ScriptConsole console;
  ConsoleScope scope(console);
  {
    TApplication app;
    // Shows that the application did paint this cell, without which the blank cell after its
    // destruction would prove nothing.
    EXPECT_EQ(console.CellAt(0, 1).ch, 0xB0);
  }
  EXPECT_EQ(console.CellAt(0, 1), Cell{});
  EXPECT_TRUE(console.CursorVisible());
  EXPECT_EQ(TProgram::application, nullptr);
}

}  // namespace
}  // namespace kavelo
