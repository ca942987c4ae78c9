#include "record/record_window.h"

#include <gtest/gtest.h>

#include "entry_fixture.h"
#include "record/record_commands.h"
#include "record/record_window_state.h"

namespace kavelo {
namespace {

using RecordWindowTest = EntryTest;

// The record window's scroll bar on the screen: column 76, track rows 13 to 20.
constexpr int kScrollBarX = 76;

TEST_F(RecordWindowTest, AClickOnTheScrollBarIsRecordedAndQueuedOnceTheScrollBarIsDone) {
  ShowRecords();
  RecordWindow().ClickRow = kScrollTrackTopRow;
  console.PushMouse(InputKind::kMouseDown, kScrollBarX, 16);
  console.PushMouse(InputKind::kMouseUp, kScrollBarX, 16, 0);
  TEvent event;
  app->GetEvent(event);
  ASSERT_EQ(event.what, evMouseDown);
  app->HandleEvent(event);  // the scroll bar reads the release itself
  EXPECT_EQ(console.PendingEvents(), 0u);
  EXPECT_TRUE(RecordWindow().ScrollClicked);
  EXPECT_EQ(RecordWindow().ClickRow, 16);
  EXPECT_EQ(RecordWindow().PrevClickRow, kScrollTrackTopRow);
  TEvent queued;
  app->GetEvent(queued);
  EXPECT_EQ(queued.what, evCommand);
  EXPECT_EQ(queued.message.command, cmScrollClick);
  TEvent after;
  app->GetEvent(after);
  EXPECT_EQ(after.what, evNothing);
}

}  // namespace
}  // namespace kavelo
