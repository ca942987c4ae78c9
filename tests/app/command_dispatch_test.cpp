/*
 * Runs commands and navigation keys through the dispatcher and compares the exact sequence of
 * calls they cause. The fixture copies the program's command table and swaps in routines that
 * write to the same log as FakeScreen, so the order of routine, song list and refresh shows in one
 * list. A test first makes a table with MakeCds, because the record count decides which commands
 * run. Entry mode, found flag and click state live in shared program state and carry over from one
 * command to the next within a test.
 */
#include "app/command_dispatch.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/commands.h"
#include "cd_table_fixture.h"
#include "engine/navigation.h"
#include "fake_screen.h"
#include "platform/cp437.h"
#include "platform/input_event.h"
#include "quiet_commands.h"
#include "record/entry_flags.h"
#include "record/record_window.h"
#include "record/record_window_state.h"
#include "store/lookup_state.h"
#include "store/scroll_position.h"
#include "tv/button.h"

namespace kavelo {
namespace {

// Every routine writes its name into the shared log; the searches find when found is set.
class Dispatch : public CdTableTest {
 protected:
  void SetUp() override {
    CdTableTest::SetUp();
    // The dispatcher does not clear this flag before a song search, so a value left true would
    // look like a hit.
    Lookup().FoundFlag = false;
    // The lambda keeps the bare pointer, which is sound because the names passed are string
    // literals.
    auto note = [this](const char* name) {
      return PlainRoutine([this, name] { screen_.log.push_back(name); });
    };
    // searchFinds_ is read when the search runs, so a test can set it after SetUp. Without a hit
    // the flag is left as it was, not set to false; this lets a test see whether the dispatcher
    // cleared it.
    auto search = [this](const char* name) {
      return SearchRoutine([this, name](bool& foundFlag) {
        screen_.log.push_back(name);
        if (searchFinds_) foundFlag = true;
      });
    };
    // Serves both commands and reads the mode when it is called, so the log proves that the
    // dispatcher set NewCdMode before opening the entry.
    const PlainRoutine entry = [this] {
      screen_.log.push_back(Entry().NewCdMode ? "entry new" : "entry change");
    };
    const std::map<uint16_t, CommandRoutine> routines = {
        {cmNewCd, entry},
        {cmEditCd, entry},
        {cmAbout, note("about")},
        {cmCdTable, note("cd table")},
        {cmShowSongs, SongsRoutine([this](bool afterSearch) {
           screen_.log.push_back(afterSearch ? "songs found" : "songs");
         })},
        {cmReorganise, note("reorganise")},
        {cmColours, note("colours")},
        {cmFindCd, note("find cd")},
        {cmFindSong, search("find song")},
        {cmFindPerformer, search("find performer")},
        {cmFindNextPerformer, search("find next performer")},
        {cmDeleteCd, note("delete")},
        {cmFilterOn, note("filter on")},
        {cmFilterOff, note("filter off")},
        {cmPrintCdList, note("print cds")},
        {cmPrintSongList, note("print songs")},
        {cmPrintPerformerList, note("print performers")},
        {cmPrinterSetup, note("printer settings")},
    };
    // The program's table, each routine replaced by one that notes its name.
    commands_.assign(CommandTable().begin(), CommandTable().end());
    for (CommandEntry& command : commands_) {
      if (auto it = routines.find(command.command); it != routines.end()) {
        command.routine = it->second;
      }
    }
  }

  std::vector<std::string> Run(uint16_t command) {
    // Clearing the log limits the result to one command; the current record and the flags are not
    // reset.
    screen_.log.clear();
    EXPECT_TRUE(DispatchCommand(command, commands_, screen_)) << command;
    return screen_.log;
  }

  std::vector<CommandEntry> commands_;
  FakeScreen screen_;
  bool searchFinds_ = false;
};

using Log = std::vector<std::string>;

// The expected log of one command on an empty table and on one with records. An empty onEmpty
// means the command is dropped silently, refresh included, yet still counts as handled because Run
// expects true.
struct GuardCase {
  uint16_t command;
  Log onEmpty;
  Log withRecords;
};

const GuardCase kGuardCases[] = {
    {cmNewCd, {"entry new"}, {"entry new"}},
    {cmAbout, {"about"}, {"about"}},
    {cmEditCd, {"nothing to change"}, {"entry change"}},
    {cmCdTable, {}, {"cd table", "refresh"}},
    {cmShowSongs, {}, {"songs", "refresh"}},
    {cmReorganise, {"reorganise"}, {"reorganise"}},
    {cmColours, {"colours", "redraw"}, {"colours", "redraw"}},
    {cmFindCd, {}, {"find cd", "refresh"}},
    {cmFindSong, {}, {"find song", "refresh"}},
    {cmFindPerformer, {}, {"find performer", "refresh"}},
    {cmFindNextPerformer, {}, {"find next performer", "refresh"}},
    {cmDeleteCd, {}, {"delete", "refresh"}},
    {cmPrintCdList, {}, {"print cds"}},
    {cmPrintSongList, {}, {"print songs"}},
    {cmFilterOn, {}, {"filter on", "refresh"}},
    {cmFilterOff, {}, {"filter off", "refresh"}},
    {cmPrintPerformerList, {}, {"print performers"}},
    {cmPrinterSetup, {"printer settings"}, {"printer settings"}},
};

TEST_F(Dispatch, GuardsOnAnEmptyTable) {
  MakeCds(0);
  for (const GuardCase& c : kGuardCases) EXPECT_EQ(Run(c.command), c.onEmpty) << c.command;
}

TEST_F(Dispatch, GuardsOnATableWithRecords) {
  MakeCds(3);
  // The cases share one state, so their order matters: cmNewCd leaves NewCdMode true, and cmEditCd
  // must turn it off to log "entry change".
  for (const GuardCase& c : kGuardCases) EXPECT_EQ(Run(c.command), c.withRecords) << c.command;
}

// New comes first so that Change has a true flag to clear; the one record is there because Change
// is refused on an empty table.
TEST_F(Dispatch, NewAndChangeSetTheEntryMode) {
  MakeCds(1);
  Run(cmNewCd);
  EXPECT_TRUE(Entry().NewCdMode);
  Run(cmEditCd);
  EXPECT_FALSE(Entry().NewCdMode);
}

TEST_F(Dispatch, ChangeOnAnEmptyTableKeepsTheEntryMode) {
  MakeCds(0);
  // True is the telling start value: a refused Change that still wrote the mode would make it
  // false.
  Entry().NewCdMode = true;
  Run(cmEditCd);
  EXPECT_TRUE(Entry().NewCdMode);
}

TEST_F(Dispatch, SearchesShowTheSongsOfAFoundCd) {
  MakeCds(3);
  searchFinds_ = true;
  // A hit opens the song list with afterSearch true, and one refresh follows at the end, not one
  // per step.
  EXPECT_EQ(Run(cmFindSong), (Log{"find song", "songs found", "refresh"}));
  EXPECT_EQ(Run(cmFindNextPerformer), (Log{"find next performer", "songs found", "refresh"}));
}

TEST_F(Dispatch, OnlyThePerformerSearchClearsTheFoundFlag) {
  MakeCds(3);
  // searchFinds_ is false here, so the old flag alone makes the song search show songs. It is
  // still true when the performer search starts, which then shows none and leaves it false.
  Lookup().FoundFlag = true;
  EXPECT_EQ(Run(cmFindSong), (Log{"find song", "songs found", "refresh"}));
  EXPECT_EQ(Run(cmFindPerformer), (Log{"find performer", "refresh"}));
  EXPECT_FALSE(Lookup().FoundFlag);
}

TEST_F(Dispatch, UnsetRoutinesDoNothingButTheGuardedRefresh) {
  MakeCds(3);
  const std::vector<CommandEntry> none = QuietCommands();
  screen_.log.clear();
  EXPECT_TRUE(DispatchCommand(cmDeleteCd, none, screen_));
  EXPECT_TRUE(DispatchCommand(cmPrintCdList, none, screen_));
  EXPECT_TRUE(DispatchCommand(cmNewCd, none, screen_));
  // Of the three commands just the deletion refreshes; the record count confirms that nothing was
  // deleted.
  EXPECT_EQ(screen_.log, (Log{"refresh"}));
  EXPECT_EQ(RecCount(), 3);
}

// Each button of the record window, pressed, does what its title says.
TEST_F(Dispatch, TheRecordWindowsButtonsCarryOutTheirCommands) {
  MakeCds(3);
  const std::map<std::string, Log> expected = {
      {"Ä~n~dern"_cp, {"entry change"}},
      {"Ne~u~", {"entry new"}},
      {"S~o~ngs", {"songs", "refresh"}},
  };
  TRecordWindow window(TRect(0, 10, 75, 22), "Kavelo");
  // Comparing whole maps also catches a button that is missing or one that was not expected.
  std::map<std::string, Log> pressed;
  for (TView* view : window.Subviews()) {
    if (auto* button = dynamic_cast<TButton*>(view))
      pressed[button->Title()] = Run(button->Command());
  }
  EXPECT_EQ(pressed, expected);
}

TEST_F(Dispatch, OtherCommandsAreLeftToTheWindowSystem) {
  MakeCds(3);
  for (uint16_t command : {0, 1, 3, 9, 10, 53, 100, 104, 107, 119, 126, 200}) {
    EXPECT_FALSE(DispatchCommand(command, commands_, screen_)) << command;
  }
  EXPECT_TRUE(screen_.log.empty());
}

TEST_F(Dispatch, ScrollClickJumpsRefreshesAndClearsTheClick) {
  MakeCds(20);
  RecordWindow().PrevClickRow = 13;
  RecordWindow().ClickRow = 16;
  RecordWindow().ScrollClicked = true;
  // Row 16 is 16 - 13 = 3 below PrevClickRow, so ScrollPos becomes 3, and from record 1 the jump
  // goes to record 10 of 20.
  EXPECT_EQ(Run(cmScrollClick), (Log{"refresh"}));
  EXPECT_EQ(RecNo(), 10);
  EXPECT_EQ(RecordWindow().ScrollPos, 3);
  EXPECT_FALSE(RecordWindow().ScrollClicked);
}

TEST_F(Dispatch, ArrowClickTakesTheRecordsScrollPosition) {
  MakeCds(20);
  GO(5);
  RecordWindow().PrevClickRow = 13;
  // Row 21 is 8 below PrevClickRow, which moves one record on, from 5 to 6, instead of jumping.
  // The scroll position is then derived from the record, not from the row.
  RecordWindow().ClickRow = 21;
  RecordWindow().ScrollClicked = true;
  Run(cmScrollClick);
  EXPECT_EQ(RecNo(), 6);
  EXPECT_EQ(RecordWindow().ScrollPos, ScrollPosOfCurrentRecord());
}

TEST_F(Dispatch, NavigationKeysMoveAndRefresh) {
  MakeCds(20);
  GO(5);
  screen_.log.clear();
  EXPECT_TRUE(DispatchNavigationKey(kb::kPgDn, screen_));
  // A page is three records: 5 becomes 8.
  EXPECT_EQ(RecNo(), 8);
  EXPECT_TRUE(DispatchNavigationKey(kb::kEnd, screen_));
  EXPECT_EQ(RecNo(), 20);
  // Down on the last record moves nothing but still counts as handled and refreshes. Left and
  // Enter return false and stay available to others.
  EXPECT_TRUE(DispatchNavigationKey(kb::kDown, screen_));
  EXPECT_EQ(RecNo(), 20);
  EXPECT_EQ(screen_.log, (Log{"refresh", "refresh", "refresh"}));
  EXPECT_FALSE(DispatchNavigationKey(kb::kLeft, screen_));
  EXPECT_FALSE(DispatchNavigationKey(kb::kEnter, screen_));
}

// With no records the four single keys are consumed without a refresh, whereas the page keys
// refresh even then.
TEST_F(Dispatch, NavigationKeysOnAnEmptyTable) {
  MakeCds(0);
  screen_.log.clear();
  for (uint16_t key : {kb::kDown, kb::kUp, kb::kHome, kb::kEnd}) {
    EXPECT_TRUE(DispatchNavigationKey(key, screen_));
  }
  EXPECT_TRUE(screen_.log.empty());
  EXPECT_TRUE(DispatchNavigationKey(kb::kPgUp, screen_));
  EXPECT_TRUE(DispatchNavigationKey(kb::kPgDn, screen_));
  EXPECT_EQ(screen_.log, (Log{"refresh", "refresh"}));
}

TEST_F(Dispatch, NavigationKeysDoNothingWhileTheEntryDialogIsShown) {
  MakeCds(20);
  GO(5);
  // This flag is how the dispatcher learns that the record window is hidden. The keys are still
  // reported as handled, but the current record must not move.
  screen_.recordWindowShown = false;
  screen_.log.clear();
  for (uint16_t key : {kb::kDown, kb::kUp, kb::kHome, kb::kEnd, kb::kPgUp, kb::kPgDn}) {
    EXPECT_TRUE(DispatchNavigationKey(key, screen_));
  }
  EXPECT_EQ(RecNo(), 5);
  EXPECT_TRUE(screen_.log.empty());
}

}  // namespace
}  // namespace kavelo
