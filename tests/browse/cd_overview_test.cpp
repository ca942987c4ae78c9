// The "Übersichts-Liste" and the CD table command on the in-memory screen.

#include "browse/cd_overview.h"

#include <gtest/gtest.h>

#include "browse/art_filter.h"
#include "browse/list_commands.h"
#include "browse/list_lines.h"
#include "engine/editing.h"
#include "engine/engine_settings.h"
#include "engine/navigation.h"
#include "engine/work_area.h"
#include "engine/work_area_registry.h"
#include "lists_fixture.h"
#include "platform/cp437.h"
#include "platform/input_event.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/lookup_state.h"
#include "tv/collection.h"

namespace kavelo {
namespace {

// Screen rows of the dialog (80x25, desktop from row 1): frame row 1, header row 2, list
// rows 3..14.
constexpr int kFrameRow = 1;
constexpr int kHeaderRow = 2;
constexpr int kFirstListRow = 3;
// Integer division: a 77-column dialog on 80 columns leaves 3 free, so its frame starts at column
// 1.
constexpr int kDialogLeft = (80 - 77) / 2;

class CdOverviewTest : public ListsTest {
 protected:
  // The table starts empty, so CD n is also record n and stands on line n - 1 of the list, counted
  // from 0.
  void FiveCds() {
    AddCd(1, "Eins", "A", "C");
    AddCd(2, "Zwei", "B", "L");
    AddCd(3, "Drei", "C", "C");
    AddCd(4, "Vier", "D", "L");
    AddCd(5, "Fuenf", "E", "C");
  }
};

TEST_F(CdOverviewTest, ShowsTitleHeaderAndOneLinePerCdInColumns) {
  FiveCds();
  GoCd(3);
  std::vector<std::string> rows;
  // No key is scripted: once the note is taken the script is empty, and Idle presses Esc, which
  // closes the dialog.
  app_->Note(rows);
  ShowCdOverview();
  // Fatal on purpose, because the checks below index into rows, which stays empty if the note
  // never ran.
  ASSERT_GT(rows.size(), static_cast<std::size_t>(kFirstListRow + 5)) << Joined(rows);
  // The literal is split after \x9A because the "b" that follows is a hex digit and would become
  // part of the escape.
  EXPECT_NE(rows[kFrameRow].find(std::string(" \x9A"
                                             "bersichts-Liste ")),
            std::string::npos)
      << rows[kFrameRow];
  EXPECT_EQ(rows[kFrameRow][kDialogLeft], '\xC9');
  EXPECT_EQ(rows[kHeaderRow].substr(kDialogLeft + 2, 57), CdOverviewHeader());
  // Line by line in number order; every cell of the third line.
  // The list box indents its lines by one column and shows 72 characters of them.
  const std::string third = rows[kFirstListRow + 2].substr(kDialogLeft + 3, 72);
  // The widths add up to 5 + 1 + 35 + 1 + 30 = 72: "Drei" needs 31 blanks to fill 35 columns and
  // "C" needs 29 to fill 30. The literals break after \xB3 because D and C are hex digits.
  EXPECT_EQ(third,
            "    3\xB3"
            "Drei" +
                std::string(31, ' ') +
                "\xB3"
                "C" +
                std::string(29, ' '));
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(rows[kFirstListRow + i].substr(kDialogLeft + 3, 5), "    " + std::to_string(i + 1));
  }
  EXPECT_NE(rows[16].find("Ok"), std::string::npos);
  EXPECT_NE(rows[16].find("Abbruch"), std::string::npos);
}

TEST_F(CdOverviewTest, ChoiceAfterOkAndCancel) {
  struct Case {
    const char* what;
    int entryCd;
    std::vector<uint16_t> keys;
    bool ok;
    // The line in the list counted from 0, whereas chosenRecNo is the table's record number and is
    // 0 after a cancel.
    int chosen;
    int chosenRecNo;
  };
  const Case cases[] = {
      {"Enter on the entry CD", 3, {kb::kEnter}, true, 2, 3},
      {"Down, Enter", 3, {kb::kDown, kb::kEnter}, true, 3, 4},
      {"Up, Up, Up (stops at the first)", 2, {kb::kUp, kb::kUp, kb::kEnter}, true, 0, 1},
      {"Esc gives the entry CD's line", 4, {kb::kDown, kb::kEsc}, false, 3, 0},
      {"Abbruch button", 5, {kb::kTab, kb::kTab, kb::kEnter}, false, 4, 0},
  };
  FiveCds();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The reset destroys the old application before the next is built; the assignment alone would
    // have both alive for a moment.
    app_.reset();
    app_ = std::make_unique<ScriptedApp>(console_);
    GoCd(c.entryCd);
    // Read before the call, because the overview leaves the table at its end and the record number
    // would no longer be the entry's.
    const int32_t entryRecNo = RecNo();
    app_->Keys(c.keys);
    const OverviewChoice choice = ShowCdOverview();
    EXPECT_EQ(choice.ok, c.ok);
    EXPECT_EQ(choice.chosen, c.chosen);
    EXPECT_EQ(choice.chosenRecNo, c.chosenRecNo);
    EXPECT_EQ(choice.entryRecNo, entryRecNo);
    EXPECT_EQ(CurrentArea(), kCdArea);
    EXPECT_TRUE(dEOF());
  }
}

TEST_F(CdOverviewTest, DuplicateNumbersFocusTheLaterLineAndFilterAndDeletedHideLines) {
  FiveCds();
  AddCd(3, "Drei bis", "X", "C");  // record 6, a duplicate number 3
  GO(4);
  DeleteRec();  // CD 4 is gone from every list
  GoCd(3);
  app_->Keys({kb::kEnter});
  OverviewChoice choice = ShowCdOverview();
  EXPECT_EQ(choice.chosen, 3);  // 1, 2, 3, 3 bis: the later 3
  EXPECT_EQ(choice.chosenRecNo, 6);

  // The condition reads the shared CD buffer, so it judges whichever record is loaded there. It
  // leaves out CD 2, whose Art is "L"; CD 4 has that Art too but is already deleted.
  SetFilter([] { return Buffers().Cd.Art == "C"; });
  GO(2);  // CD 2 is not in the filtered list: cancel gives 0
  app_.reset();
  app_ = std::make_unique<ScriptedApp>(console_);
  std::vector<std::string> rows;
  app_->Note(rows);
  app_->Keys({kb::kEsc});
  choice = ShowCdOverview();
  EXPECT_EQ(choice.chosen, 0);
  const std::string screen = Joined(rows);
  for (const char* shown : {"Eins", "Drei", "Fuenf", "Drei bis"}) {
    EXPECT_NE(screen.find(shown), std::string::npos) << shown;
  }
  for (const char* hidden : {"Zwei", "Vier"}) {
    EXPECT_EQ(screen.find(hidden), std::string::npos) << hidden;
  }
  // The line counter counts only the lines shown: 1, 3, 3 bis, 5.
  GoCd(5);
  app_.reset();
  app_ = std::make_unique<ScriptedApp>(console_);
  app_->Keys({kb::kEsc});
  EXPECT_EQ(ShowCdOverview().chosen, 3);
}

TEST_F(CdOverviewTest, DoubleClickChoosesTheClickedLine) {
  FiveCds();
  GoCd(1);
  // Being constexpr, x and y can be used in the lambda below without a capture.
  constexpr int x = kDialogLeft + 5;
  constexpr int y = kFirstListRow + 3;  // the line of CD 4
  // All four events go in as one step, so Idle runs nothing between the clicks. The last argument
  // is true only for the second press, the one that makes the double click.
  app_->Then([](MemoryConsole& console) {
    console.PushMouse(InputKind::kMouseDown, x, y, kMouseLeft, false);
    console.PushMouse(InputKind::kMouseUp, x, y, 0, false);
    console.PushMouse(InputKind::kMouseDown, x, y, kMouseLeft, true);
    console.PushMouse(InputKind::kMouseUp, x, y, 0, false);
  });
  const OverviewChoice choice = ShowCdOverview();
  // No Enter is scripted, so ok can only come from the double click; otherwise the Esc of the
  // empty script would have cancelled.
  EXPECT_TRUE(choice.ok);
  EXPECT_EQ(choice.chosen, 3);
  EXPECT_EQ(choice.chosenRecNo, 4);
}

TEST_F(CdOverviewTest, CdTableCommandMakesTheChosenCdCurrentOrKeepsTheOneBefore) {
  FiveCds();
  GoCd(2);
  // From CD 2 two steps down reach CD 4.
  app_->Keys({kb::kDown, kb::kDown, kb::kEnter});
  ShowCdTable();
  EXPECT_EQ(CurrentCdNr(), 4);
  // The same application serves again, since its first script is used up. Up moves the focus to CD
  // 3, but Esc leaves CD 4 current.
  app_->Keys({kb::kUp, kb::kEsc});
  ShowCdTable();
  EXPECT_EQ(CurrentCdNr(), 4);
  // Unlike ShowCdOverview, the command puts the table back on a record.
  EXPECT_FALSE(dEOF());
}

// Beyond the room of a collection the list draws its lines from the table and still reaches
// every CD; the count does not wrap.
TEST_F(CdOverviewTest, TableLargerThanACollectionReachesItsLastCd) {
  Settings().writeThrough = false;
  // The 16400 expected below makes kMaxCollectionSize 16380 here, so the last 20 CDs do not fit
  // into a collection.
  const int count = kMaxCollectionSize + 20;
  for (int nr = 1; nr <= count; ++nr) AddCd(nr, "Titel " + std::to_string(nr));
  GoCd(2);
  std::vector<std::string> first;
  std::vector<std::string> last;
  // A step runs only when earlier input is used up, so the first note shows the list before the
  // jump to the end and the second shows it afterwards.
  app_->Note(first);
  app_->Keys({kb::kCtrlPgDn});
  app_->Note(last);
  app_->Keys({kb::kEnter});
  const OverviewChoice choice = ShowCdOverview();
  EXPECT_TRUE(choice.ok);
  EXPECT_EQ(choice.chosen, count - 1);
  EXPECT_EQ(choice.chosenRecNo, count);
  EXPECT_TRUE(dEOF());
  // The blank after the title's number keeps "Titel 2" from matching "Titel 20".
  EXPECT_NE(first[kFirstListRow + 1].find("    2\xB3Titel 2 "), std::string::npos) << Joined(first);
  EXPECT_NE(Joined(last).find("16400\xB3Titel 16400 "), std::string::npos) << Joined(last);
  // The table still stands at its end from the first call, so this also covers opening the list
  // from there.
  app_->Keys({kb::kCtrlPgDn, kb::kEnter});
  ShowCdTable();
  EXPECT_EQ(CurrentCdNr(), count);
}

}  // namespace
}  // namespace kavelo
