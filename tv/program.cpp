#include "tv/program.h"

#include "platform/input_event.h"
#include "platform/user_wait.h"
#include "tv/desktop.h"
#include "tv/menu_bar.h"
#include "tv/status_line.h"
#include "tv/tv_state.h"
#include "tv/window.h"
#include "tv/window_place.h"

namespace kavelo {

TProgram*& TProgram::application = TvGlobals().application;
TDeskTop*& TProgram::deskTop = TvGlobals().deskTop;
TStatusLine*& TProgram::statusLine = TvGlobals().statusLine;
TMenuBar*& TProgram::menuBar = TvGlobals().menuBar;

namespace {

// The standard colours, in the layout of the application palette (see GetPalette).
const TPalette kDefaultAppPalette(
    // 1 desktop; 2-7 menus: normal, disabled, shortcut, selected, selected disabled,
    // selected shortcut.
    "\x71"
    "\x70\x78\x74\x20\x28\x24"
    // 8-15 blue window: frame passive, frame active, frame icon, scroll bar page, scroll
    // bar controls, scroller normal, scroller selected, reserved.
    "\x17\x1F\x1A\x31\x31\x1E\x71\x1F"
    // 16-23 cyan window, 24-31 gray window, in the same order.
    "\x37\x3F\x3A\x13\x13\x3E\x21\x3F"
    "\x70\x7F\x7A\x13\x13\x70\x7F\x7E"
    // 32-63 dialog (see TDialog::GetPalette for the roles), 64 reserved.
    "\x70\x7F\x7A\x13\x13\x70\x70\x7F\x7E\x20\x2B\x2F\x78\x2E\x70\x30"
    "\x3F\x3E\x1F\x2F\x1A\x20\x72\x31\x31\x30\x2F\x3E\x31\x13\x38\x70"
    "\x3F");

// Standard keys of the default status line, not shown.
constexpr uint16_t kAltF3 = 0x6A00;
constexpr uint16_t kCtrlF5 = 0x6200;

TRect ScreenExtent() {
  constexpr int kDefaultWidth = 80;
  constexpr int kDefaultHeight = 25;
  // A program without a console still gets a usable size.
  if (!HasConsole()) return TRect(0, 0, kDefaultWidth, kDefaultHeight);
  return TRect(0, 0, TheConsole().Width(), TheConsole().Height());
}

// The window number of Alt-1 .. Alt-9, or 0.
int WindowNumberOfKey(uint16_t keyCode) {
  for (char digit = '1'; digit <= '9'; ++digit) {
    if (keyCode == kb::AltDigit(digit)) return digit - '0';
  }
  return 0;
}

}  // namespace

TProgram::TProgram(const TProgInit& init) : TGroup(ScreenExtent()) {
  // Set before the create functions run, so the views they build can already find the application.
  application = this;
  InitScreen();
  // The root has no owner to show, focus or expose it, so it sets these states itself.
  state_ = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
  options = 0;
  // Each create function gets the full extent and cuts its own strip from it, as the Init
  // functions below do.
  const TRect r = GetExtent();
  if (init.createDeskTop != nullptr) {
    deskTop = init.createDeskTop(r);
    Insert(deskTop);
  }
  if (init.createStatusLine != nullptr) {
    statusLine = init.createStatusLine(r);
    Insert(statusLine);
  }
  if (init.createMenuBar != nullptr) {
    menuBar = init.createMenuBar(r);
    Insert(menuBar);
  }
}

TProgram::~TProgram() {
  SetState(sfExposed, false);
  // The base class destructor runs after this body, so by then code that tests these pointers
  // finds null instead of a dying view.
  application = nullptr;
  deskTop = nullptr;
  statusLine = nullptr;
  menuBar = nullptr;
  if (HasConsole()) {
    Console& console = TheConsole();
    console.Clear();
    console.SetCursor(0, 0);
    console.SetCursorShape(CursorShape::kUnderline);
    console.SetCursorVisible(true);
    console.Flush();
  }
}

TStatusLine* TProgram::InitStatusLine(TRect extent) {
  extent.a.y = extent.b.y - 1;
  TStatusDef def;
  // The range covers all 16-bit help contexts, so this one definition applies everywhere.
  def.min = 0;
  def.max = 0xFFFF;
  def.items = {{"", kb::kAltX, cmQuit}, {"", kb::kF10, cmMenu},  {"", kAltF3, cmClose},
               {"", kb::kF5, cmZoom},   {"", kCtrlF5, cmResize}, {"", kb::kF6, cmNext}};
  return new TStatusLine(extent, {def});
}

TMenuBar* TProgram::InitMenuBar(TRect extent) {
  extent.b.y = extent.a.y + 1;
  return new TMenuBar(extent, TMenu{});
}

TDeskTop* TProgram::InitDeskTop(TRect extent) {
  // Leaves the first row to the menu bar and the last to the status line: of 25 rows the desktop
  // gets 1 to 23.
  extent.a.y += 1;
  extent.b.y -= 1;
  return new TDeskTop(extent);
}

void TProgram::InitScreen() {
  SetBounds(ScreenExtent());
}

void TProgram::Run() {
  Execute();
}

void TProgram::ReadConsoleEvent(TEvent& event, bool wait) {
  event = TEvent{};
  if (!HasConsole()) return;
  Console& console = TheConsole();
  InputEvent in;
  UpdateCursor();
  console.Flush();
  if (!console.WaitEvent(in, 0)) {
    if (!wait) return;
    Idle();
    UpdateCursor();
    console.Flush();
    BeforeUserWait();
    if (!console.WaitEvent(in, kIdleWaitMs)) return;
  }
  switch (in.kind) {
    case InputKind::kNothing:
      return;
    case InputKind::kKeyDown:
      event.what = evKeyDown;
      event.keyDown.keyCode = in.keyCode;
      event.keyDown.controlKeyState = in.shiftState;
      return;
    case InputKind::kResize:
      SetScreenSize(in.where.x, in.where.y);
      return;
    case InputKind::kMouseDown:
      event.what = evMouseDown;
      break;
    case InputKind::kMouseUp:
      event.what = evMouseUp;
      break;
    case InputKind::kMouseMove:
      event.what = evMouseMove;
      break;
    case InputKind::kMouseAuto:
      event.what = evMouseAuto;
      break;
    case InputKind::kMouseWheel:
      event.what = evMouseWheel;
      break;
  }
  event.mouse.where = {in.where.x, in.where.y};
  event.mouse.buttons = in.buttons;
  event.mouse.doubleClick = in.doubleClick;
  event.mouse.wheel = in.wheel;
  event.keyDown.controlKeyState = in.shiftState;
}

void TProgram::GetEvent(TEvent& event) {
  if (pending_.what != evNothing) {
    event = pending_;
    pending_ = TEvent{};
  } else {
    ReadConsoleEvent(event);
  }
  // The program may change its files only between two waits for the user.
  if (event.what != evNothing) AfterUserWait();
  if (statusLine != nullptr) {
    if (event.what == evKeyDown || (event.what == evMouseDown && FirstThat([&](TView* v) {
                                                                   return v->ContainsMouse(event);
                                                                 }) == statusLine)) {
      statusLine->HandleEvent(event);
    }
  }
}

bool TProgram::PollEvent(TEvent& event) {
  if (pending_.what != evNothing) {
    event = pending_;
    pending_ = TEvent{};
  } else {
    ReadConsoleEvent(event, false);
  }
  if (event.what != evNothing) AfterUserWait();
  return event.what != evNothing;
}

void TProgram::PutEvent(const TEvent& event) {
  // There is one slot: a second put before the next read replaces the first.
  pending_ = event;
}

void TProgram::HandleEvent(TEvent& event) {
  if (event.what == evKeyDown) {
    const int number = WindowNumberOfKey(event.keyDown.keyCode);
    // A non-null answer means some window took the number; otherwise the key goes on to the views.
    if (number != 0 && message(deskTop, evBroadcast, cmSelectWindowNum, number) != nullptr) {
      ClearEvent(event);
    }
  }
  // The views come first, so one of them can use up cmQuit and keep the program running.
  TGroup::HandleEvent(event);
  if (event.what == evCommand && event.message.command == cmQuit) {
    EndModal(cmQuit);
    ClearEvent(event);
  }
}

void TProgram::Idle() {
  if (statusLine != nullptr) statusLine->Update();
  if (CommandSetChanged()) {
    // Cleared before the broadcast, so a change made by a receiver is announced on the next idle
    // pass. Several changes between passes give one broadcast.
    ClearCommandSetChanged();
    message(this, evBroadcast, cmCommandSetChanged, nullptr);
  }
}

void TProgram::OutOfMemory() {}

const TPalette& TProgram::GetPalette() const {
  return kDefaultAppPalette;
}

void TProgram::EventError(TEvent& /*event*/) {}

// A view that fails Valid is deleted here, so callers must go on with the returned pointer, not
// their own.
TView* TProgram::ValidView(TView* view) {
  if (view == nullptr) {
    OutOfMemory();
    return nullptr;
  }
  if (!view->Valid(cmValid)) {
    delete view;
    return nullptr;
  }
  return view;
}

// Takes over the window in every case: on success the desktop owns it, and on null it no longer
// exists.
TWindow* TProgram::InsertWindow(TWindow* window) {
  if (ValidView(window) == nullptr) return nullptr;
  if (deskTop == nullptr) {
    delete window;
    return nullptr;
  }
  deskTop->Insert(window);
  return window;
}

uint16_t TProgram::CurrentHelpCtx() {
  TView* top = TopView();
  return top != nullptr ? top->GetHelpCtx() : hcNoContext;
}

TPoint TProgram::WindowDesignSize() const {
  return kDesignScreen;
}

void TProgram::SetScreenSize(int width, int height) {
  ChangeBounds(TRect(0, 0, width, height));
  if (HasConsole()) TheConsole().Clear();
  // The bounds have changed by now, so a buffer of the old size must not be used for the drawing
  // that follows.
  FreeBuffer();
  DrawView();
}

void TProgram::RedrawAll() {
  // Without this the screen could be repainted from the buffered picture instead of by the views.
  FreeBuffer();
  DrawView();
  if (HasConsole()) TheConsole().Flush();
}

void TProgram::UpdateCursor() {
  if (!HasConsole()) return;
  Console& console = TheConsole();
  TView* v = this;
  // Follows the current view of each group down to the innermost one, which owns the cursor; a
  // group with no current view stands for itself.
  while (auto* g = dynamic_cast<TGroup*>(v)) {
    if (g->Current() == nullptr) break;
    v = g->Current();
  }
  if (v->GetState(sfCursorVis) && v->GetState(sfFocused) && v->CursorExposed()) {
    // The view keeps its cursor in its own coordinates, the console needs screen coordinates.
    const TPoint at = v->MakeGlobal(v->cursor);
    console.SetCursor(at.x, at.y);
    console.SetCursorShape(v->GetState(sfCursorIns) ? CursorShape::kBlock
                                                    : CursorShape::kUnderline);
    console.SetCursorVisible(true);
  } else {
    console.SetCursorVisible(false);
  }
}

// Tells the two bars at once instead of at the next Idle. The changed flag is left alone, so Idle
// can still tell the whole tree.
void TProgram::ShowCommandSetChange() {
  message(menuBar, evBroadcast, cmCommandSetChanged, nullptr);
  message(statusLine, evBroadcast, cmCommandSetChanged, nullptr);
}

}  // namespace kavelo
