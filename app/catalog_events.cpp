/*
 * Passes delivered events through the help request and the mouse filter, and later offers the
 * unused ones to the catalogue's dispatch.
 */
#include "app/catalog_events.h"

#include "app/commands.h"
#include "platform/input_event.h"
#include "record/record_window.h"
#include "tv/view.h"

namespace kavelo {

void FilterMouseButtons(TEvent& event) {
  if (event.what != evMouseDown) return;
  // The whole mask is compared, so left and right pressed together are dropped too.
  if (event.mouse.buttons != kMouseLeft && event.mouse.buttons != kMouseRight) {
    event.what = evNothing;
  }
}

void CatalogGetEvent(TEvent& event, uint16_t helpContext, const HelpViewer& viewer,
                     ShellScreen& screen) {
  HandleHelpRequest(event, helpContext, viewer, screen);
  FilterMouseButtons(event);
}

void CatalogHandleEvent(TEvent& event, TView& owner, std::span<const CommandEntry> commands,
                        ShellScreen& screen) {
  HandleRecordPlaceEvent(event);
  if (event.what == evCommand) {
    // A false result leaves the event as it is, as with cmQuit in the program's table.
    if (DispatchCommand(event.message.command, commands, screen)) owner.ClearEvent(event);
  } else if (event.what == evKeyDown) {
    if (DispatchNavigationKey(event.keyDown.keyCode, screen)) owner.ClearEvent(event);
  }
}

}  // namespace kavelo
