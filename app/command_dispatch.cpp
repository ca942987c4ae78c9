#include "app/command_dispatch.h"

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

// A search, then the songs of the CD it found.
void SearchThenSongs(const std::function<void(bool&)>& search, const CommandRoutines& routines) {
  Run(search, Lookup().FoundFlag);
  if (Lookup().FoundFlag) Run(routines.showSongs, true);
}

// The scroll-bar jump with its refresh; the pending click keeps the position the jump set.
void ScrollClick(ShellScreen& screen) {
  ScrollJump([] { return ScrollPosOfCurrentRecord(); });
  screen.RefreshRecordWindow();
  RecordWindow().ScrollClicked = false;
}

}  // namespace

bool DispatchCommand(uint16_t command, const CommandRoutines& routines, ShellScreen& screen) {
  // The commands with the records guard: nothing at all on an empty table.
  auto guarded = [&](auto work, bool refresh) {
    if (!HasRecords()) return;
    work();
    if (refresh) screen.RefreshRecordWindow();
  };
  switch (command) {
    case cmScrollClick:
      ScrollClick(screen);
      break;
    case cmNewCd:
      Entry().NewCdMode = true;
      Run(routines.openEntryDialog);
      break;
    case cmAbout:
      Run(routines.about);
      break;
    case cmEditCd:
      if (!HasRecords()) {
        screen.ShowNothingToChange();
      } else {
        Entry().NewCdMode = false;
        Run(routines.openEntryDialog);
      }
      break;
    case cmCdTable:
      guarded([&] { Run(routines.cdTable); }, true);
      break;
    case cmShowSongs:
      guarded([&] { Run(routines.showSongs, false); }, true);
      break;
    case cmReorganise:
      Run(routines.reorganise);
      break;
    case cmColours:
      Run(routines.chooseColours);
      screen.RedrawAll();
      break;
    case cmFindCd:
      guarded([&] { Run(routines.findCd); }, true);
      break;
    case cmFindSong:
      guarded([&] { SearchThenSongs(routines.findSong, routines); }, true);
      break;
    case cmFindPerformer:
      guarded(
          [&] {
            Lookup().FoundFlag = false;
            SearchThenSongs(routines.findPerformer, routines);
          },
          true);
      break;
    case cmFindNextPerformer:
      guarded([&] { SearchThenSongs(routines.findNextPerformer, routines); }, true);
      break;
    case cmDeleteCd:
      guarded([&] { Run(routines.deleteCd); }, true);
      break;
    case cmPrintCdList:
      guarded([&] { Run(routines.printCdList); }, false);
      break;
    case cmPrintSongList:
      guarded([&] { Run(routines.printSongList); }, false);
      break;
    case cmFilterOn:
      guarded([&] { Run(routines.filterOn); }, true);
      break;
    case cmFilterOff:
      guarded([&] { Run(routines.filterOff); }, true);
      break;
    case cmPrintPerformerList:
      guarded([&] { Run(routines.printPerformerList); }, false);
      break;
    case cmPrinterSetup:
      Run(routines.printerSettings);
      break;
    default:
      return false;
  }
  return true;
}

bool DispatchNavigationKey(uint16_t keyCode, ShellScreen& screen) {
  NavigationStep step = NavigationStepForKey(keyCode);
  if (!step) return false;
  if (RecordWindow().DialogShown || !RecordWindow().RecordWindowShown) return true;
  if (step()) screen.RefreshRecordWindow();
  return true;
}

}  // namespace kavelo
