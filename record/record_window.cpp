/*
 * Builds and replaces the record window and links its scroll bar to the application. The pointer
 * RecordGlobals().recordPlace tells which view holds the window's place, and RefreshRecordWindow
 * goes through CurrentRecordWindow, so it does nothing while another view is there. A click
 * travels from the bar's broadcast into RecordWindowState and on to a queued cmScrollClick; while
 * ScrollClicked is set, a refresh keeps ScrollPos.
 */
#include "record/record_window.h"

#include "platform/cp437.h"
#include "record/record_commands.h"
#include "record/record_state.h"
#include "record/record_view.h"
#include "record/record_window_state.h"
#include "store/scroll_position.h"
#include "tv/button.h"
#include "tv/commands.h"
#include "tv/desktop.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "tv/view_flags.h"

namespace kavelo {

namespace {

// The record window's place on the desktop and its title.
const TRect kRecordWindowBounds(0, 10, 75, 22);
constexpr std::string_view kRecordWindowTitle = "Kavelo";

// The record window's top screen row on the 80x25 screen (the menu bar lies above the
// desktop).
const int kRecordWindowScreenTop = kRecordWindowBounds.a.y + 1;

constexpr int kScrollPageStep = 1;
constexpr int kScrollArrowStep = 1;

}  // namespace

TRecordWindow::TRecordWindow(const TRect& bounds, std::string_view title) : TDialog(bounds, title) {
  options |= ofCenterX;
  flags = 0;
  TRect r = GetExtent();
  r.Grow(-1, -1);
  const int x0 = r.a.x + 2;
  view_ = new TRecordView(r);
  Insert(view_);
  // The bar covers the right frame: with bounds of 75 by 12, r runs from (1, 1) to (74, 11), so
  // the bar fills column 74, rows 1 to 10.
  scrollBar_ = new TScrollBar(TRect{{r.b.x, r.a.y}, {r.b.x + 1, r.b.y}});
  scrollBar_->SetParams(RecordWindow().ScrollPos, kScrollPosMin, kScrollPosMax, kScrollPageStep,
                        kScrollArrowStep);
  Insert(scrollBar_);
  const int top = r.b.y - 2;
  Insert(new TButton(TRect{{x0 + 1, top}, {x0 + 16, r.b.y}}, "Ä~n~dern"_cp, cmEditCd, bfNormal));
  Insert(new TButton(TRect{{x0 + 19, top}, {x0 + 33, r.b.y}}, "Ne~u~", cmNewCd, bfNormal));
  Insert(new TButton(TRect{{x0 + 36, top}, {x0 + 51, r.b.y}}, "S~o~ngs", cmShowSongs, bfNormal));
}

TRecordWindow::~TRecordWindow() {
  // Another view may hold the place by now, and its entry must survive this window's end.
  if (RecordGlobals().recordPlace == this) RecordGlobals().recordPlace = nullptr;
}

void TRecordWindow::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  // The bar's broadcast arrives nested inside the mouse event passed on above, so the flag is
  // acted on only when that outer call returns here.
  if (clickToQueue_ && event.what != evBroadcast) {
    clickToQueue_ = false;
    TEvent click;
    click.what = evCommand;
    click.message.command = cmScrollClick;
    click.message.infoPtr = nullptr;
    PutEvent(click);
  }
  if (event.what != evBroadcast) return;
  if (event.message.command == cmScrollBarClicked) {
    RecordWindowState& state = RecordWindow();
    state.ScrollClicked = true;
    state.PrevClickRow = state.ClickRow;
    const int top = MakeGlobal(TPoint{0, 0}).y;
    // A click on the up arrow, local row 1, gives 1 + 11 = 12, which is kScrollUpArrowRow,
    // wherever the window really stands.
    state.ClickRow = static_cast<int16_t>(event.mouse.where.y - top + kRecordWindowScreenTop);
    clickToQueue_ = true;
  }
  ClearEvent(event);
}

void ShowRecordWindow() {
  if (RecordGlobals().recordPlace) {
    TView* old = RecordGlobals().recordPlace;
    // Emptied before the delete, so that code running during the destruction cannot reach the
    // dying view through recordPlace.
    RecordGlobals().recordPlace = nullptr;
    delete old;
  }
  auto* window = new TRecordWindow(kRecordWindowBounds, kRecordWindowTitle);
  RecordGlobals().recordPlace = window;
  TProgram::deskTop->Insert(window);
}

void HandleRecordPlaceEvent(TEvent& event) {
  if (event.what != evCommand || event.message.command != cmShowRecordWindow) return;
  ShowRecordWindow();
  event.what = evNothing;
}

void RefreshRecordWindow() {
  TRecordWindow* window = CurrentRecordWindow();
  if (!window) return;
  RecordWindowState& state = RecordWindow();
  if (!state.ScrollClicked) state.ScrollPos = ScrollPosOfCurrentRecord();
  window->ScrollBar()->SetParams(state.ScrollPos, kScrollPosMin, kScrollPosMax, kScrollPageStep,
                                 kScrollArrowStep);
  window->ScrollBar()->DrawView();
  window->View()->DrawView();
}

TView* RecordPlace() {
  return RecordGlobals().recordPlace;
}

void SetRecordPlace(TView* view) {
  RecordGlobals().recordPlace = view;
}

TRecordWindow* CurrentRecordWindow() {
  // An empty place and a view of another type both give null here; RecordPlaceTakenByDialog tells
  // them apart.
  return dynamic_cast<TRecordWindow*>(RecordGlobals().recordPlace);
}

bool RecordPlaceTakenByDialog() {
  return RecordGlobals().recordPlace != nullptr && CurrentRecordWindow() == nullptr;
}

}  // namespace kavelo
