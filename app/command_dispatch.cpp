#include "app/command_dispatch.h"

#include <variant>

#include "app/command_table.h"
#include "app/commands.h"
#include "app/navigation.h"
#include "engine/navigation.h"
#include "record/entry_flags.h"
#include "record/record_window_state.h"
#include "store/lookup_state.h"
#include "store/scroll_position.h"

namespace kavelo {

namespace {

bool HasRecords() {
  return RecCount() > 0;
}

template <typename Routine, typename... Args>
void Run(const Routine& routine, Args&&... args) {
  if (routine) routine(std::forward<Args>(args)...);
}

template <typename... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};

// The routine in entry's slot; a search gets Lookup().FoundFlag.
void RunSlot(const RoutineSlot& slot, const CommandRoutines& routines) {
  std::visit(Overloaded{
                 [](std::monostate) {},
                 [&](PlainSlot s) { Run(routines.*s); },
                 [&](SongsSlot s) { Run(routines.*s, false); },
                 [&](SearchSlot s) { Run(routines.*s, Lookup().FoundFlag); },
             },
             slot);
}

// The scroll-bar jump with its refresh; the pending click keeps the position the jump set.
void ScrollClick(ShellScreen& screen) {
  ScrollJump([] { return ScrollPosOfCurrentRecord(); });
  screen.RefreshRecordWindow();
  RecordWindow().ScrollClicked = false;
}

}  // namespace

bool DispatchCommand(uint16_t command, const CommandRoutines& routines, ShellScreen& screen) {
  if (command == cmScrollClick) {
    ScrollClick(screen);
    return true;
  }
  const CommandEntry* entry = FindCommand(command);
  if (!entry || std::holds_alternative<std::monostate>(entry->slot)) return false;
  if (entry->guard != Guard::kAlways && !HasRecords()) {
    if (entry->guard == Guard::kNeedsCdOrSay) screen.ShowNothingToChange();
    return true;
  }
  if (entry->entryMode != EntryMode::kModeKept) {
    Entry().NewCdMode = entry->entryMode == EntryMode::kNewCdMode;
  }
  if (entry->found == Found::kFoundCleared) Lookup().FoundFlag = false;
  RunSlot(entry->slot, routines);
  if (entry->found != Found::kFoundUnused && Lookup().FoundFlag) Run(routines.showSongs, true);
  switch (entry->refresh) {
    case Refresh::kNoRefresh:
      break;
    case Refresh::kRecordWindow:
      screen.RefreshRecordWindow();
      break;
    case Refresh::kWholeScreen:
      screen.RedrawAll();
      break;
  }
  return true;
}

bool DispatchNavigationKey(uint16_t keyCode, ShellScreen& screen) {
  NavigationStep step = NavigationStepForKey(keyCode);
  if (!step) return false;
  if (!screen.RecordWindowShown()) return true;
  if (step()) screen.RefreshRecordWindow();
  return true;
}

}  // namespace kavelo
