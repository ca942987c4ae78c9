#pragma once
// TRecordWindow: the fixed window in the lower part of the desktop that shows the current CD
// (TRecordView), a vertical scroll bar on its right frame as position gauge and mouse
// navigator, and the buttons "Ändern", "Neu" and "Songs". It cannot be moved, resized or
// closed. It records a click on its scroll bar for the application (ScrollClicked, ClickRow,
// PrevClickRow), queues cmScrollClick once the scroll bar has handled the click, and swallows
// every broadcast that reaches it.

#include <cstdint>
#include <string_view>

#include "tv/dialog.h"
#include "tv/event.h"

namespace kavelo {

class TRecordView;
class TScrollBar;

class TRecordWindow : public TDialog {
 public:
  TRecordWindow(const TRect& bounds, std::string_view title);
  // Gives up the record window's place when it holds it.
  ~TRecordWindow() override;

  // The window's handling (not the dialog's: Esc and Enter are not turned into commands),
  // then the broadcasts: the scroll bar's click is recorded, every broadcast is cleared. The
  // click is queued as cmScrollClick when the handling of the event that caused it (the
  // scroll bar's mouse loop) is over, so the loop's own reading of events cannot take it.
  void HandleEvent(TEvent& event) override;

  TRecordView* View() const { return view_; }
  TScrollBar* ScrollBar() const { return scrollBar_; }

 private:
  TRecordView* view_ = nullptr;
  TScrollBar* scrollBar_ = nullptr;
  bool clickToQueue_ = false;
};

// Replaces the entry dialog or the old record window on the desktop by a new record window
// (desktop columns 0 to 75, rows 10 to 22, centred horizontally, title "Kavelo"). Never
// called from inside the event handling of the view it replaces: that view queues
// cmShowRecordWindow instead.
void ShowRecordWindow();

// Carries out a queued cmShowRecordWindow (ShowRecordWindow, the event cleared); any other
// event is left alone. The application calls it after its views have seen the event, when
// the view that queued the command has returned from its handling.
void HandleRecordPlaceEvent(TEvent& event);

// Brings the record window up to date with the current record: unless a scroll-bar click is
// pending, ScrollPos is taken from the record's scroll position; the scroll bar gets
// (ScrollPos, 0, 7, 1, 1) and the view is drawn again. Nothing when no record window is
// shown.
void RefreshRecordWindow();

// The view in the record window's place on the desktop: the record window, the entry dialog
// while it is shown, or null before start and after the desktop is gone. This is the one
// record of which of the two is shown. The entry dialog takes the place with
// SetRecordPlace; ShowRecordWindow destroys whatever holds it.
TView* RecordPlace();
void SetRecordPlace(TView* view);

// The record window on the desktop, or null while another view (the entry dialog) or nothing
// holds its place.
TRecordWindow* CurrentRecordWindow();

// Whether a view other than the record window (the entry dialog) holds its place.
bool RecordPlaceTakenByDialog();

}  // namespace kavelo
