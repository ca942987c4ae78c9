/*
 * Tests an event for a double click before the base class sees it; the free function also serves
 * TRecordLineViewer, which derives from TListViewer instead.
 */
#include "browse/overview_list_box.h"

#include "tv/commands.h"

namespace kavelo {

bool EndWithOkOnDoubleClick(TView& view, TEvent& event) {
  if (event.what != evMouseDown || !event.mouse.doubleClick) return false;
  TEvent ok;
  ok.what = evCommand;
  ok.message.command = cmOK;
  ok.message.infoPtr = &view;
  view.PutEvent(ok);
  view.ClearEvent(event);
  return true;
}

void TOverviewListBox::HandleEvent(TEvent& event) {
  if (EndWithOkOnDoubleClick(*this, event)) return;
  TListBox::HandleEvent(event);
}

}  // namespace kavelo
