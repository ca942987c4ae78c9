/*
 * Follows an event through the shell's three stages: a mouse filter, the help request and the
 * handler that carries out commands and keys. A stage that consumes an event sets its what to
 * evNothing, so the tests check that field along with what reached the FakeScreen log and the help
 * viewer. The help tests share the flag Help().HelpInUse and a CDHELP.HLP in the scratch folder;
 * the handler tests work on a small CD table and the record window's click state.
 */
#include "app/catalog_events.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/commands.h"
#include "cd_table_fixture.h"
#include "engine/navigation.h"
#include "engine/scratch_folder.h"
#include "fake_screen.h"
#include "platform/dos_services.h"
#include "platform/input_event.h"
#include "platform/program_state.h"
#include "quiet_commands.h"
#include "record/record_window_state.h"
#include "tv/help_file_format.h"
#include "tv/view.h"

namespace kavelo {
namespace {

TEvent MouseDown(uint8_t buttons) {
  TEvent event;
  event.what = evMouseDown;
  event.mouse.buttons = buttons;
  return event;
}

TEvent Key(uint16_t keyCode) {
  TEvent event;
  event.what = evKeyDown;
  event.keyDown.keyCode = keyCode;
  return event;
}

TEvent Command(uint16_t command) {
  TEvent event;
  event.what = evCommand;
  event.message.command = command;
  return event;
}

// The button byte has to equal one of the two values: left and right together are rejected
// although both bits are welcome alone, and so is 0. The release with both buttons keeps its type,
// because the filter acts on evMouseDown.
TEST(FilterMouseButtons, OnlyTheLeftOrTheRightButtonAlonePass) {
  struct Case {
    uint8_t buttons;
    bool passes;
  };
  const Case cases[] = {
      {kMouseLeft, true},    {kMouseRight, true}, {kMouseLeft | kMouseRight, false},
      {kMouseMiddle, false}, {kMouseBack, false}, {0, false}};
  for (const Case& c : cases) {
    TEvent event = MouseDown(c.buttons);
    FilterMouseButtons(event);
    EXPECT_EQ(event.what, c.passes ? evMouseDown : evNothing) << int{c.buttons};
  }
  TEvent up;
  up.what = evMouseUp;
  up.mouse.buttons = kMouseLeft | kMouseRight;
  FilterMouseButtons(up);
  EXPECT_EQ(up.what, evMouseUp);
}

// Help requests in a folder of their own. DOS 2 with an empty PATH keeps the search to the
// current directory, so a help file beside the test program does not count.
class HelpRequest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    const char* path = std::getenv("PATH");
    // The value is copied before setenv changes the environment, since the pointer from getenv
    // need not stay valid after that. An unset PATH is remembered as "" and comes back in TearDown
    // as an empty one.
    oldPath_ = path ? path : "";
    SetDosVersion({2, 11});
    ::setenv("PATH", "", 1);
    // Stands in for the help window and notes the context and the topic's first paragraph. front()
    // needs a topic with at least one paragraph, which SmallHelpFile provides.
    viewer_ = [this](std::unique_ptr<THelpFile> file, uint16_t context) {
      viewedContexts_.push_back(context);
      firstTexts_.push_back(file->GetTopic(context).paragraphs.front().text);
    };
  }
  void TearDown() override {
    ResetProgramState();
    ::setenv("PATH", oldPath_.c_str(), 1);
  }
  static std::string SmallHelpFile() {
    HelpBook book;
    book.topics = {HelpTopic{{{true, "Suchen", {}}}}};
    // Context 1202 leads to topic index 0, the one topic of the book.
    book.contexts = {{1202, 0}};
    return WriteHelpFile(book);
  }
  void WriteHelp(const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // next request. Opening it truncates an earlier file, which lets a loop write one case after
    // another.
    std::ofstream(dir_ / "CDHELP.HLP", std::ios::binary) << bytes;
  }

  testing::ScratchFolder folder_;
  // Must stay below folder_: members are initialised in order of declaration, and this one reads
  // folder_.Path().
  const std::filesystem::path dir_{folder_.Path()};
  std::string oldPath_;
  FakeScreen screen_;
  HelpViewer viewer_;
  std::vector<uint16_t> viewedContexts_;
  std::vector<std::string> firstTexts_;
};

TEST_F(HelpRequest, F1AndTheHelpCommandWithoutAHelpFile) {
  for (TEvent event : {Key(kb::kF1), Command(cmHelp)}) {
    uint16_t what = event.what;
    CatalogGetEvent(event, 1103, viewer_, screen_);
    // A request that fails leaves the event unconsumed, and HelpInUse ends up false so that the
    // next request is heard.
    EXPECT_EQ(event.what, what);
  }
  EXPECT_EQ(screen_.log, (std::vector<std::string>{"help file missing", "help file missing"}));
  EXPECT_TRUE(viewedContexts_.empty());
  EXPECT_FALSE(Help().HelpInUse);
}

TEST_F(HelpRequest, AFileThatIsNoHelpFileGivesTheErrorBox) {
  const std::string good = SmallHelpFile();
  // The length counts in both directions: a good file with one byte missing or one added is
  // refused like foreign content. The request uses 1202, a context the good file has, so the
  // context cannot be the cause.
  const std::string cases[] = {"", "x", good.substr(0, good.size() - 1), good + "x",
                               "PK\x03\x04 a zip file, not a help file"};
  for (const std::string& bytes : cases) {
    screen_.log.clear();
    WriteHelp(bytes);
    TEvent event = Key(kb::kF1);
    CatalogGetEvent(event, 1202, viewer_, screen_);
    EXPECT_EQ(event.what, evKeyDown) << bytes.size();
    EXPECT_EQ(screen_.log, (std::vector<std::string>{"help file missing"})) << bytes.size();
    EXPECT_FALSE(Help().HelpInUse);
  }
  // The file has to go first, as a directory cannot be created under a name in use. A directory
  // called CDHELP.HLP must end in the same message.
  std::filesystem::remove(dir_ / "CDHELP.HLP");
  std::filesystem::create_directory(dir_ / "CDHELP.HLP");
  screen_.log.clear();
  TEvent event = Key(kb::kF1);
  CatalogGetEvent(event, 1202, viewer_, screen_);
  EXPECT_EQ(screen_.log, (std::vector<std::string>{"help file missing"}));
  EXPECT_TRUE(viewedContexts_.empty());
}

TEST_F(HelpRequest, WithAHelpFileTheViewerGetsTheFileAndTheContext) {
  WriteHelp(SmallHelpFile());
  TEvent event = Key(kb::kF1);
  CatalogGetEvent(event, 1202, viewer_, screen_);
  EXPECT_EQ(event.what, evNothing);
  EXPECT_EQ(viewedContexts_, (std::vector<uint16_t>{1202}));
  EXPECT_EQ(firstTexts_, (std::vector<std::string>{"Suchen"}));
  EXPECT_TRUE(screen_.log.empty());
  EXPECT_FALSE(Help().HelpInUse);
}

TEST_F(HelpRequest, IgnoredWhileHelpIsInUseAndForOtherEvents) {
  // A good help file is present, so silence in this test comes from the flag or the event and not
  // from a failed search.
  WriteHelp(SmallHelpFile());
  Help().HelpInUse = true;
  TEvent event = Key(kb::kF1);
  CatalogGetEvent(event, 0, viewer_, screen_);
  EXPECT_EQ(event.what, evKeyDown);
  Help().HelpInUse = false;
  // The last event is a command whose number is F1's key code: a match needs the right kind of
  // event as well as the right code.
  for (TEvent other : {Key(kb::kF2), Key(0x0009), Command(cmMenu), Command(kb::kF1)}) {
    CatalogGetEvent(other, 0, viewer_, screen_);
  }
  EXPECT_TRUE(screen_.log.empty());
  EXPECT_TRUE(viewedContexts_.empty());
}

using HandleEvent = CdTableTest;

TEST_F(HandleEvent, TheQueuedScrollClickIsCarriedOut) {
  MakeCds(20);
  RecordWindow().ScrollClicked = true;
  RecordWindow().PrevClickRow = 13;
  RecordWindow().ClickRow = 20;
  TView owner(TRect(0, 0, 1, 1));
  FakeScreen screen;
  TEvent event = Command(cmScrollClick);  // as the record window queued it
  CatalogHandleEvent(event, owner, QuietCommands(), screen);
  EXPECT_EQ(event.what, evNothing);
  EXPECT_EQ(RecNo(), 20);
  // The click lies 20 - 13 = 7 rows below PrevClickRow; that becomes the scroll position, and with
  // 20 records it lands on the last.
  EXPECT_EQ(RecordWindow().ScrollPos, 7);
  EXPECT_FALSE(RecordWindow().ScrollClicked);
  EXPECT_EQ(screen.log, (std::vector<std::string>{"refresh"}));
}

TEST_F(HandleEvent, CatalogueEventsAreClearedOthersLeft) {
  MakeCds(3);
  TView owner(TRect(0, 0, 1, 1));
  FakeScreen screen;
  struct Case {
    TEvent event;
    bool cleared;
  };
  const Case cases[] = {{Command(cmAbout), true},      {Command(cmEditCd), true},
                        {Command(cmQuit), false},      {Command(cmScrollBarChanged), false},
                        {Key(kb::kDown), true},        {Key(kb::kLeft), false},
                        {MouseDown(kMouseLeft), false}};
  for (const Case& c : cases) {
    // The handler works on a copy, so c.event still names the case if the check fails.
    TEvent event = c.event;
    CatalogHandleEvent(event, owner, QuietCommands(), screen);
    EXPECT_EQ(event.what == evNothing, c.cleared) << c.event.what << " " << c.event.message.command;
  }
  // MakeCds leaves record 1 current and the Down key is the one case that moves, hence 2.
  EXPECT_EQ(RecNo(), 2);
}

}  // namespace
}  // namespace kavelo
