/*
 * Drives the dialog for new and changed CDs with scripted keys and checks the screen, the CD and
 * song tables, the number pool and the index files. A typical test adds CDs, shows the record
 * window, opens the dialog with Open(true) for a new CD or Open(false) for the current one, fills
 * the input lines and saves. SaveAnswering supplies the keys for the questions that a save asks,
 * so they must be given along with it. The work areas and their record buffers are shared by the
 * dialog and the checks, so a helper that walks through a table also changes the current record.
 */
#include "record/cd_entry_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/editing.h"
#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "engine/table_files.h"
#include "engine/work_area.h"
#include "entry_fixture.h"
#include "platform/cp437.h"
#include "record/cd_form.h"
#include "store/cd_journal.h"
#include "store/cd_records.h"
#include "store/free_number_pool.h"
#include "store/make_room.h"
#include "tv/button.h"
#include "tv/label.h"
#include "tv/static_text.h"

namespace kavelo {
namespace {

// Screen places: the dialog lies at desktop (2, 10), screen (2, 11); its controls start at
// dialog (2, 3).
constexpr int kScreenX0 = 4;
constexpr int kScreenY0 = 14;

class EntryDialogTest : public EntryTest {
 protected:
  static std::string LastNumberShown() { return Dialog()->LastNumberText()->GetText(); }
  // Walks through the pool table and leaves the CD area selected, whichever area was selected
  // before. The record position within the CD area is not touched.
  static std::vector<std::string> PoolContents() {
    std::vector<std::string> numbers;
    Select(kGadArea);
    for (GoTop(); !dEOF(); SKIP(1)) numbers.push_back(Buffers().Gad.GadNr.Str());
    Select(kCdArea);
    return numbers;
  }
  // The Nr and title of every CD in table order.
  static std::vector<std::string> Cds() {
    std::vector<std::string> cds;
    Select(kCdArea);
    for (int32_t r = 1; r <= RecCount(); ++r) {
      GO(r);
      cds.push_back(Buffers().Cd.Nr.Str() + "|" + RTrim(Buffers().Cd.Titel.View()));
    }
    return cds;
  }
};

TEST_F(EntryDialogTest, NewCdOnAnEmptyTableProposesOneAndShowsLastZero) {
  ShowRecords();
  Open(true);
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_TRUE(RecordPlaceTakenByDialog());
  EXPECT_EQ(CurrentRecordWindow(), nullptr);
  EXPECT_EQ(Line(0)->Text(), "    1");
  EXPECT_EQ(Line(6)->Text(), "C");
  EXPECT_EQ(LastNumberShown(), "Letzte Nr.:    0");
  EXPECT_EQ(Dialog()->Current(), Line(0));
  app->Redraw();
  EXPECT_EQ(console.RowText(kScreenY0, kScreenX0 + 1, kScreenX0 + 8), "Nummer:");
  EXPECT_EQ(console.RowText(kScreenY0, kScreenX0 + 18, kScreenX0 + 34), "Letzte Nr.:    0");
  // The input line spans dialog columns 11 to 18, but its text starts one column further in, at
  // 12. With the dialog at screen column 2 that is 14, or kScreenX0 + 10.
  EXPECT_EQ(console.RowText(kScreenY0, kScreenX0 + 10, kScreenX0 + 15), "    1");
  EXPECT_EQ(console.RowText(kScreenY0 + 3, kScreenX0 + 30, kScreenX0 + 43), "Anzahl Titel:");
}

// While the CD table holds fewer than three CDs each save builds the index files of both
// tables afresh (a new file takes the old one's place); from the third CD on they are kept up.
TEST_F(EntryDialogTest, TheFirstTwoSavesBuildTheIndexFilesOfBothTables) {
  // A file that is rewritten in place keeps its inode, while a new file put in its place has
  // another. A missing file gives 0, so creating it for the first time also counts as a change.
  auto inode = [](const char* file) {
    struct stat st {};
    return ::stat(file, &st) == 0 ? st.st_ino : ino_t{0};
  };
  ShowRecords();
  Open(true);
  // The dialog stays open after saving a new CD, so one Open serves all three saves.
  for (int cd = 1; cd <= 3; ++cd) {
    const ino_t cds = inode("CDNR.IND"), songs = inode("CDSNR.IND");
    Fill(Number(cd), "CD " + std::to_string(cd), "1");
    Save();
    EXPECT_EQ(inode("CDNR.IND") != cds, cd < 3) << "CD " << cd;
    EXPECT_EQ(inode("CDSNR.IND") != songs, cd < 3) << "CD " << cd;
  }
}

TEST_F(EntryDialogTest, ControlsAtTheirBoundsInTabOrderWithTheirLabels) {
  AddCd(1);
  ShowRecords(1);
  Open(true);
  const TRect expected[] = {
      {{11, 3}, {18, 4}}, {{65, 3}, {71, 4}}, {{13, 4}, {55, 5}},
      {{18, 5}, {50, 6}}, {{15, 6}, {26, 7}}, {{46, 6}, {51, 7}},
      {{66, 6}, {69, 7}}, {{9, 7}, {31, 8}},  {{41, 7}, {73, 8}},
  };
  // In eight of the nine lines the text is two characters shorter than the bounds are wide, as
  // with 5 in columns 11 to 18. The fifth is the exception, with 7 characters in 11 columns.
  const int maxLengths[] = {5, 4, 40, 30, 7, 3, 1, 20, 30};
  std::vector<TInputLine*> lines = Lines();
  ASSERT_EQ(lines.size(), 9u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i]->GetBounds(), expected[i]) << i;
    EXPECT_EQ(lines[i]->MaxLength(), maxLengths[i]) << i;
  }
  const auto& views = Dialog()->Subviews();
  const std::size_t first = 1;  // behind the frame
  ASSERT_EQ(views.size(), first + 21);
  // A label directly follows the input line it links to: the pairs are 0 and 1, 3 and 4, 5 and 6,
  // up to 17 and 18. The views at 2, 19 and 20 belong to no pair, so a view inserted among them
  // shifts these indexes.
  for (std::size_t i : {1u, 4u, 6u, 8u, 10u, 12u, 14u, 16u, 18u}) {
    auto* label = dynamic_cast<TLabel*>(views[first + i]);
    ASSERT_NE(label, nullptr) << i;
    EXPECT_EQ(label->Link(), views[first + i - 1]) << i;
  }
  EXPECT_EQ(Dialog()->SaveButton()->GetBounds(), TRect({17, 9}, {32, 11}));
  EXPECT_EQ(Dialog()->DoneButton()->GetBounds(), TRect({37, 9}, {52, 11}));
  EXPECT_EQ(Dialog()->GetBounds(), TRect({2, 10}, {77, 22}));
}

// Whether a command is enabled is kept for the program as a whole, not for one window. Closing the
// dialog must therefore enable these commands again, or they would stay dead in the record window;
// 126 stays usable meanwhile.
TEST_F(EntryDialogTest, ProgramCommandsAreDisabledWhileOpen) {
  ShowRecords();
  Open(true);
  for (uint16_t command : {100, 105, 106, 112, 124, 125}) {
    EXPECT_FALSE(TView::CommandEnabled(command));
  }
  EXPECT_TRUE(TView::CommandEnabled(126));
  Done();
  for (uint16_t command : {100, 105, 106, 112, 124, 125}) {
    EXPECT_TRUE(TView::CommandEnabled(command));
  }
  EXPECT_NE(CurrentRecordWindow(), nullptr);
}

// The pool comes before counting: with five CDs the count + 1 would be 6, but the pooled 4 is
// offered. Storing it takes it out of the pool, and with six CDs the next proposal is 7.
TEST_F(EntryDialogTest, PooledNumberIsProposedAndLeavesThePoolWhenStored) {
  for (int nr : {1, 2, 3, 5, 6}) AddCd(nr);
  PoolAdd(Number(4));
  ShowRecords(1);
  Open(true);
  EXPECT_EQ(Line(0)->Text(), Number(4));
  Fill(Line(0)->Text(), "Neu", "2");
  Save();
  EXPECT_TRUE(PoolContents().empty());
  EXPECT_EQ(songKinds, std::vector<uint8_t>{kSongsOfNewCd});
  EXPECT_EQ(Cds().back(), Number(4) + "|Neu");
  EXPECT_EQ(Line(0)->Text(), Number(7)) << "the next proposal";
  EXPECT_EQ(Line(2)->Text(), "");
  EXPECT_EQ(LastNumberShown(), "Letzte Nr.:" + Number(6));
}

// A title that is empty or only blanks, or a song count that is 0 or has no digits, keeps the CD
// from being stored. The form is then cleared and the number proposed anew: two CDs give 3,
// although 7 is in use above it.
TEST_F(EntryDialogTest, FormsThatAreNotStored) {
  AddCd(1);
  AddCd(7);
  const struct {
    const char* titel;
    const char* count;
  } cases[] = {{"", "3"}, {"Titel", "0"}, {"Titel", "abc"}, {"   ", "3"}};
  for (const auto& c : cases) {
    ShowRecords(1);
    Open(true);
    Fill(Line(0)->Text(), c.titel, c.count);
    // The console goes on counting sounds through the loop, so only the difference belongs to this
    // save.
    const int sounds = console.Sounds();
    Save();
    EXPECT_EQ(RecCount(), 2) << c.titel << "/" << c.count;
    EXPECT_EQ(console.Sounds() - sounds, 1) << "the tone, no message";
    EXPECT_EQ(Line(2)->Text(), "");
    EXPECT_EQ(Line(0)->Text(), Number(3));
    Done();
  }
  EXPECT_TRUE(songKinds.empty());
}

// The proposal is 9, so typing 7 is what causes the question. Tab moves from "Ja" to "Nein"; after
// that answer the form is empty again and offers the same number as before.
TEST_F(EntryDialogTest, TakenNumberAsksAndNeinStoresNothing) {
  for (int nr = 1; nr <= 8; ++nr) AddCd(nr);
  ShowRecords(1);
  Open(true);
  const std::string proposed = Line(0)->Text();
  Fill("7", "Doppelt", "1");
  SaveAnswering({kb::kTab, kb::kEnter});  // "Nein"
  EXPECT_EQ(console.Sounds(), 2) << "the bell's two tones";
  EXPECT_EQ(RecCount(), 8);
  EXPECT_EQ(Cds()[6], Number(7) + "|Titel") << "nothing moved";
  EXPECT_EQ(Line(2)->Text(), "");
  EXPECT_EQ(Line(0)->Text(), proposed);
}

// The proposed 9 is free and lies above 7, so the CDs 7 and 8 each move up by one and fill it. The
// new CD is appended as record 9 with the number 7. Once the numbers are moved the journal file
// must be gone and the accepted answer forgotten.
TEST_F(EntryDialogTest, TakenNumberWithJaAppendsAndMakesRoomTowardsTheProposal) {
  for (int nr = 1; nr <= 8; ++nr) AddCd(nr);
  ShowRecords(1);
  Open(true);
  ASSERT_EQ(Line(0)->Text(), Number(9));
  Fill(" 7", "Doppelt", "1");
  SaveAnswering({kb::kEnter});  // "Ja"
  EXPECT_EQ(RecCount(), 9);
  EXPECT_EQ(Cds().back(), Number(7) + "|Doppelt");
  EXPECT_EQ(Cds()[6], Number(8) + "|Titel") << "the proposal lies above";
  EXPECT_EQ(Cds()[7], Number(9) + "|Titel");
  EXPECT_FALSE(FileExists(kJournalFileName));
  EXPECT_FALSE(Entry().DuplicateAccepted);
}

// The filter on one kind of carrier hides CDs from FIND; the numbers of the hidden CDs are in
// use all the same: "Letzte Nr.:" counts them, the proposal skips them, and typing one asks.
TEST_F(EntryDialogTest, NumbersOfCdsHiddenByTheFilterAreInUse) {
  for (int nr : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) AddCd(nr);
  ShowRecords(1);
  SetFilter([] {
    const std::string nr = Buffers().Cd.Nr.Str();
    return nr != Number(3) && nr != Number(9) && nr != Number(11);
  });
  Open(true);
  EXPECT_EQ(LastNumberShown(), "Letzte Nr.:   11");
  EXPECT_EQ(Line(0)->Text(), Number(12)) << "11, the count + 1, is in use";
  // 3 is one of the hidden numbers, so the question appears only if the search for a taken number
  // looks past the filter.
  Fill("3", "Doppelt", "1");
  SaveAnswering({kb::kTab, kb::kEnter});  // "Nein"
  EXPECT_EQ(console.Sounds(), 2) << "the bell before the question";
  EXPECT_EQ(RecCount(), 10);
  EXPECT_TRUE(AreaTable(kCdArea)->HasFilter()) << "the filter stays on";
  ClearFilter();
}

// The songs of the new CD are entered one by one, each written at once; a crash among them
// must not leave two CDs with the number: room is made before the songs are asked.
TEST_F(EntryDialogTest, TakenNumberWithJaMakesRoomBeforeTheSongsAreEntered) {
  for (int nr = 1; nr <= 8; ++nr) AddCd(nr);
  std::vector<std::size_t> cdsWithSeven;
  std::vector<std::string> songsFor;
  // Runs in the middle of the save, at the point where the songs would be entered. It records how
  // many CDs carry the number 7 at that moment; 2 would mean that the old CD 7 had not been moved
  // yet. The CD buffer must already hold the new CD.
  FollowUps().songs = [&](uint8_t) {
    songsFor.push_back(RTrim(Buffers().Cd.Titel.View()));
    cdsWithSeven.push_back(CdRecNosOf(Number(7)).size());
    return std::vector<int32_t>{};
  };
  ShowRecords(1);
  Open(true);
  Fill("7", "Doppelt", "1");
  SaveAnswering({kb::kEnter});  // "Ja"
  EXPECT_EQ(cdsWithSeven, std::vector<std::size_t>{1});
  EXPECT_EQ(songsFor, std::vector<std::string>{"Doppelt"});
  EXPECT_EQ(Cds().back(), Number(7) + "|Doppelt");
  EXPECT_EQ(Cds()[6], Number(8) + "|Titel");
}

// 20 is free, so the save asks nothing. The CD keeps its place as record 12, its song gets the new
// number, and the old number 12 goes into the pool because it lies within the count of 14.
TEST_F(EntryDialogTest, ChangingToAFreeNumberRenumbersPoolsAndReturns) {
  for (int nr = 1; nr <= 14; ++nr) AddCd(nr, "CD " + std::to_string(nr));
  PoolAdd(Number(20));  // not pooled: above the count
  Select(kSongArea);
  ClearRecord();
  Buffers().Song.CdNr = Number(12);
  Append();
  ShowRecords(12);
  Open(false);
  EXPECT_EQ(Line(0)->Text(), Number(12));
  EXPECT_EQ(Line(2)->Text(), "CD 12") << "without trailing blanks";
  Line(0)->SetText("20");
  Save();
  EXPECT_EQ(PoolContents(), std::vector<std::string>{Number(12)});
  EXPECT_EQ(songKinds, std::vector<uint8_t>{kSongsOfChangedCd});
  EXPECT_NE(CurrentRecordWindow(), nullptr);
  EXPECT_EQ(RecNo(), 12);
  EXPECT_EQ(Buffers().Cd.Nr.Str(), Number(20));
  EXPECT_FALSE(Entry().NewCdMode);
  Select(kSongArea);
  GO(1);
  EXPECT_EQ(Buffers().Song.CdNr.Str(), Number(20)) << "the song follows its CD";
  // The helpers and checks that follow a test's steps expect the CD area, so the selection is put
  // back.
  Select(kCdArea);
}

// The CD gives up 5 when it takes 2, and that gap limits the move: 2, 3 and 4 become 3, 4 and 5,
// and nothing above is touched.
TEST_F(EntryDialogTest, ChangingToATakenNumberWithJaMakesRoomFromTheOldNumber) {
  for (int nr = 1; nr <= 5; ++nr) AddCd(nr);
  ShowRecords(5);
  Open(false);
  Line(0)->SetText("2");
  SaveAnswering({kb::kEnter});  // "Ja"
  // Checked before Cds(), which moves the current record.
  EXPECT_EQ(RecNo(), 5);
  std::vector<std::string> numbers;
  for (const std::string& cd : Cds()) numbers.push_back(cd.substr(0, 5));
  EXPECT_EQ(numbers,
            (std::vector<std::string>{Number(1), Number(3), Number(4), Number(5), Number(2)}))
      << "2 to 4 move up towards the old number 5";
}

// Two CDs already share the number 3. Saving record 2 with its number untouched must not count the
// other CD as a conflict, so there is no bell and only the title changes.
TEST_F(EntryDialogTest, UnchangedNumberAsksNothingEvenWhenShared) {
  AddCd(3, "A");
  AddCd(3, "B");
  ShowRecords(2);
  Open(false);
  Line(2)->SetText("B neu");
  Save();
  EXPECT_EQ(console.Sounds(), 0);
  EXPECT_EQ(Cds(), (std::vector<std::string>{Number(3) + "|A", Number(3) + "|B neu"}));
}

// Points are dropped, so "4.4" gives 44 and "54.32" gives 5432, while a blank after the digits
// ends the number: "45 6" gives 45. Text without digits gives 0. The result is set right-aligned
// in five characters, and values above 32767 are kept.
TEST_F(EntryDialogTest, NumbersAreNormalisedByTheTextToIntegerConversion) {
  AddCd(1);
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {{" 42 ", "   42"},  {"+43", "   43"},   {"4.4", "   44"},
               {"45 6", "   45"},  {"abc", "    0"},   {"-46", "  -46"},
               {"40000", "40000"}, {"99999", "99999"}, {"54.32", " 5432"}};
  // The same CD is changed on each pass, so its old number is the result of the case before.
  for (const auto& c : cases) {
    ShowRecords(1);
    Open(false);
    Line(0)->SetText(c.typed);
    Save();
    EXPECT_EQ(Buffers().Cd.Nr.Str(), c.stored) << c.typed;
  }
}

TEST_F(EntryDialogTest, CountFieldRefusesLettersWithTheTone) {
  ShowRecords();
  Open(true);
  Line(5)->Select();
  Line(5)->SetText("");
  // The letter is refused with one tone and the typing goes on; the point is accepted. "12." fills
  // the three characters the line can hold.
  Type("1a2.");
  EXPECT_EQ(Line(5)->Text(), "12.");
  EXPECT_EQ(console.Sounds(), 1);
}

// Enter in an input line moves on to the next one and does not save. From the second line, two
// Downs lead to the fourth and Up goes back to the third. Enter on the focused button presses it
// and closes the dialog.
TEST_F(EntryDialogTest, KeysMoveBetweenControlsAndCloseTheDialog) {
  AddCd(1);
  AddCd(2);
  ShowRecords(2);
  Open(true);
  Keys({kb::kEnter});
  EXPECT_EQ(Dialog()->Current(), Line(1));
  Keys({kb::kDown, kb::kDown});
  EXPECT_EQ(Dialog()->Current(), Line(3));
  Keys({kb::kUp});
  EXPECT_EQ(Dialog()->Current(), Line(2));
  Dialog()->DoneButton()->Select();
  Keys({kb::kEnter});
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_NE(CurrentRecordWindow(), nullptr);
  EXPECT_EQ(RecNo(), 2) << "back on the CD shown before";
}

TEST_F(EntryDialogTest, EscAndTheCloseIconClose) {
  AddCd(1);
  ShowRecords(1);
  Open(false);
  Keys({kb::kEsc});
  EXPECT_NE(CurrentRecordWindow(), nullptr);
  EXPECT_EQ(RecNo(), 1);
  Open(false);
  app->Redraw();
  // The close icon lies in the top row of the dialog's frame. Its place is converted to screen
  // coordinates because the mouse events are given in those; both are queued first and handled by
  // Pump.
  const TPoint icon = Dialog()->MakeGlobal({3, 0});
  console.PushMouse(InputKind::kMouseDown, icon.x, icon.y);
  console.PushMouse(InputKind::kMouseUp, icon.x, icon.y, 0);
  Pump();
  EXPECT_NE(CurrentRecordWindow(), nullptr);
  EXPECT_EQ(Dialog(), nullptr);
}

// Closing without a save adds no record, and the record window must come back even though it has
// no CD to show.
TEST_F(EntryDialogTest, EmptyTableFertigShowsTheEmptyRecordWindow) {
  ShowRecords();
  Open(true);
  Dialog()->DoneButton()->Select();
  Keys({kb::kEnter});
  EXPECT_NE(CurrentRecordWindow(), nullptr);
  EXPECT_EQ(RecCount(), 0);
}

// 32767 is the largest signed 16-bit value, so 40000 would turn negative if it passed through such
// a type. In the last step CD B changes from 40000 to 32767; A is the only CD in the way and moves
// to 32768, where there is no CD yet.
TEST_F(EntryDialogTest, NumbersAboveTheSixteenBitRangeKeepTheirValue) {
  AddCd(32767, "A");
  AddCd(40000, "B");
  ShowRecords(2);
  Open(false);
  EXPECT_EQ(Line(0)->Text(), "40000");
  Save();
  EXPECT_EQ(console.Sounds(), 0) << "saved unchanged, nothing is asked";
  Open(true);
  Fill("54321", "C", "1");
  Save();
  Done();
  EXPECT_EQ(Cds(), (std::vector<std::string>{"32767|A", "40000|B", "54321|C"}));
  ShowRecords(2);
  Open(false);
  Line(0)->SetText("32767");
  SaveAnswering({kb::kEnter});  // "Ja"
  EXPECT_EQ(Cds(), (std::vector<std::string>{"32768|A", "32767|B", "54321|C"}))
      << "room is made past 32767 towards the old number";
}

TEST_F(EntryDialogTest, NumberWithoutRoomUpToTheEndOfTheRangeIsRefused) {
  // 99999 is shared, so the CD given 99998 frees no number above it: no room can be made.
  AddCd(99998, "Y");
  AddCd(99999, "X");
  AddCd(99999, "X2");
  // Making room would push CD 99998 to 99999, which X2 still holds after X gives it up. The
  // comparison with this copy shows that the refusal comes before a number is changed, and no
  // journal may remain.
  const std::vector<std::string> before = Cds();
  ShowRecords(2);
  Open(false);
  Line(0)->SetText("99998");
  SaveAnswering({kb::kEnter, kb::kEnter});  // "Ja", then OK on the refusal
  EXPECT_EQ(Cds(), before);
  EXPECT_FALSE(JournalPresent());
}

TEST_F(EntryDialogTest, ProposalSkipsANumberInUseAfterTheCount) {
  // CDs 1, 2, 3 and 5: RecCount + 1 is 5, which CD 5 has; 6 is proposed.
  for (int nr : {1, 2, 3, 5}) AddCd(nr);
  ShowRecords(1);
  Open(true);
  EXPECT_EQ(Line(0)->Text(), Number(6));
  // The search for a free number must leave the CD area on the record that was shown.
  EXPECT_EQ(RecNo(), 1);
}

}  // namespace
}  // namespace kavelo
