#pragma once
// TProgram: the program object at the top of all views. It covers the whole screen and
// holds the desktop, the status line (bottom row) and the menu bar (top row), which its
// constructor builds through the three factories of TProgInit (a program type passes its
// own to replace the standard ones). Run executes the event loop until cmQuit.
//
// GetEvent takes a pending event or waits for the console; when none is waiting it calls
// Idle and waits with a time-out, so that views updated from Idle (a clock) keep going.
// Key presses, and clicks on the status line, go to the status line before they are
// handed out, so its keys work in every modal state.

#include <cstdint>

#include "tv/group.h"

namespace kavelo {

class TDeskTop;
class TMenuBar;
class TStatusLine;
class TWindow;

struct TProgInit {
  TStatusLine* (*createStatusLine)(TRect extent) = nullptr;
  TMenuBar* (*createMenuBar)(TRect extent) = nullptr;
  TDeskTop* (*createDeskTop)(TRect extent) = nullptr;
};

class TProgram : public TGroup {
 public:
  explicit TProgram(const TProgInit& init);
  // Deletes all views and restores the screen (blank, normal colours, cursor shown).
  ~TProgram() override;

  // The standard factories: a status line with the hidden standard keys, an empty menu
  // bar, a desktop between them. Each gets the program's extent.
  static TStatusLine* InitStatusLine(TRect extent);
  static TMenuBar* InitMenuBar(TRect extent);
  static TDeskTop* InitDeskTop(TRect extent);

  virtual void Run();
  void GetEvent(TEvent& event) override;
  // The next event if one is waiting (a pending event or console input), without waiting,
  // without Idle and without the status line's keys: for work that runs long and looks for
  // the user now and then. False when there was none.
  bool PollEvent(TEvent& event);
  void PutEvent(const TEvent& event) override;
  // Alt-1..Alt-9 select the window of that number; cmQuit ends Run.
  void HandleEvent(TEvent& event) override;
  // Updates the status line and broadcasts cmCommandSetChanged after a change.
  virtual void Idle();
  // Called when a view could not be built (ValidView got nullptr).
  virtual void OutOfMemory();
  // The 64 attributes of the application palette, in the standard layout: 1 desktop,
  // 2-7 menus and status line, 8-15 blue windows, 16-23 cyan windows, 24-31 gray windows,
  // 32-63 dialogs, 64 reserved.
  const TPalette& GetPalette() const override;
  void EventError(TEvent& event) override;

  // Takes the screen size from the console (the constructor calls it).
  void InitScreen();
  // Returns view when it was built and is valid; deletes an invalid one and returns nullptr.
  TView* ValidView(TView* view);
  // Inserts a valid window into the desktop; returns it, or nullptr.
  TWindow* InsertWindow(TWindow* window);

  // The help context of the view that runs the current loop (the highlighted menu item
  // while a menu is open, the focused view's context otherwise).
  uint16_t CurrentHelpCtx();
  // Takes the new screen size: menu bar, desktop and status line follow by their grow
  // modes, and everything is drawn again.
  void SetScreenSize(int width, int height);
  // Releases every cached drawing and draws the whole screen again (after a palette change).
  void RedrawAll();
  // Shows the cursor of the focused view if it is visible, else hides it.
  void UpdateCursor();
  // Lets the menu bar and the status line show a changed command set at once.
  void ShowCommandSetChange();

  // Milliseconds GetEvent waits after Idle before it returns evNothing.
  static constexpr int kIdleWaitMs = 100;

  // The parts of the one application, kept in TvGlobals().
  static TProgram*& application;
  static TDeskTop*& deskTop;
  static TStatusLine*& statusLine;
  static TMenuBar*& menuBar;

 protected:
  // Windows run in the program itself (the help window) have their places on the 80x25
  // screen.
  TPoint WindowDesignSize() const override;

 private:
  // wait false: only input that is already there, no Idle.
  void ReadConsoleEvent(TEvent& event, bool wait = true);

  TEvent pending_;
};

}  // namespace kavelo
