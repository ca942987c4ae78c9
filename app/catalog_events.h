#pragma once
// The catalogue application's event work around the window system's: what its GetEvent
// does with an event the window system delivered, and what its HandleEvent does after the
// inherited handling. The application object's overrides call these.

#include <cstdint>
#include <span>

#include "app/command_dispatch.h"
#include "app/help.h"
#include "tv/event.h"

namespace kavelo {

class TView;

// After the window system delivered event: the help request (HandleHelpRequest with the
// help context of the focused view), then the mouse filter: a mouse-down with a button mask
// other than the left or the right button alone becomes an empty event.
void CatalogGetEvent(TEvent& event, uint16_t helpContext, const HelpViewer& viewer,
                     ShellScreen& screen);

// The mouse filter alone.
void FilterMouseButtons(TEvent& event);

// After the inherited handling: the record window's queued return to its place
// (HandleRecordPlaceEvent); then the catalogue's commands, among them the scroll-bar click the
// record window queues (cmScrollClick), and the navigation keys are carried out
// (DispatchCommand, DispatchNavigationKey) and their events cleared by owner. Other events are
// left untouched.
void CatalogHandleEvent(TEvent& event, TView& owner, std::span<const CommandEntry> commands,
                        ShellScreen& screen);

}  // namespace kavelo
