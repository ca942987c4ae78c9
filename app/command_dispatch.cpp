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
  // Calling an empty std::function would throw, so an unset routine is skipped.
  if (routine) routine(std::forward<Args>(args)...);
}

template <typename... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};

// A search with the shell's FoundFlag: cleared first when the entry says so, set by the
// search on a match. Returns whether the search leaves the flag set.
bool RunSearch(const CommandEntry& entry, const SearchRoutine& search) {
  bool& foundFlag = Lookup().FoundFlag;
  if (entry.found == Found::kFoundCleared) foundFlag = false;
  Run(search, foundFlag);
  return foundFlag;
}

// The songs of the current CD after a search found it, by the songs routine of table.
void ShowSongsFound(std::span<const CommandEntry> table) {
  const CommandEntry* songs = FindCommand(cmShowSongs, table);
  if (songs == nullptr) return;
  if (const auto* routine = std::get_if<SongsRoutine>(&songs->routine)) Run(*routine, true);
}

// The entry's routine, and after a search that found its CD the songs of that CD.
void RunRoutine(const CommandEntry& entry, std::span<const CommandEntry> table) {
  std::visit(Overloaded{
                 [](std::monostate) {},
                 [](const PlainRoutine& routine) { Run(routine); },
                 [](const SongsRoutine& routine) { Run(routine, false); },
                 [&](const SearchRoutine& search) {
                   if (RunSearch(entry, search)) ShowSongsFound(table);
                 },
             },
             entry.routine);
}

// The scroll-bar jump with its refresh; the pending click keeps the position the jump set.
void ScrollClick(ShellScreen& screen) {
  // The flag must stay set until the refresh is over, or the refresh would recompute ScrollPos.
  ScrollJump([] { return ScrollPosOfCurrentRecord(); });
  screen.RefreshRecordWindow();
  RecordWindow().ScrollClicked = false;
}

}  // namespace

bool DispatchCommand(uint16_t command, std::span<const CommandEntry> table, ShellScreen& screen) {
  if (command == cmScrollClick) {
    ScrollClick(screen);
    return true;
  }
  const CommandEntry* entry = FindCommand(command, table);
  if (!entry || std::holds_alternative<std::monostate>(entry->routine)) return false;
  if (entry->guard != Guard::kAlways && !HasRecords()) {
    if (entry->guard == Guard::kNeedsCdOrSay) screen.ShowNothingToChange();
    return true;
  }
  if (entry->entryMode != EntryMode::kModeKept) {
    Entry().NewCdMode = entry->entryMode == EntryMode::kNewCdMode;
  }
  RunRoutine(*entry, table);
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
