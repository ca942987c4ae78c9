// The range and sort dialogs of the printed lists on the in-memory screen.

#include "print/range_dialog.h"

#include <gtest/gtest.h>

#include "browse/lists_fixture.h"
#include "engine/navigation.h"
#include "platform/cp437.h"
#include "platform/input_event.h"
#include "print/list_sort.h"
#include "store/lookup_state.h"

namespace kavelo {
namespace {

class RangeDialogTest : public ListsTest {
 protected:
  // The numbers 1, 2 and 5 leave a gap at 3 and 4 for the tests of missing numbers, and make the
  // last number, 5, differ from the record count, 3. The table is left on CD 2, so a dialog that
  // moves the record pointer without restoring it is noticed.
  void AddThree() {
    AddCd(1, "Eins");
    AddCd(2, "Zwei");
    AddCd(5, "Fünf"_cp);
    GoCd(2);
    Lookup().ReturnRecNo = RecNo();
  }
  // Types from and to into the dialog and presses Enter.
  void Enter(const std::string& from, const std::string& to) {
    app_->Type(from);
    app_->Keys({kb::kTab});
    app_->Type(to);
    app_->Keys({kb::kEnter});
  }
  // -1 is not a result any test expects, so a 0 found afterwards was written by the dialog.
  int32_t from_ = -1;
  int32_t to_ = -1;
};

TEST_F(RangeDialogTest, OpensWithOneAndTheLastNumber) {
  AddThree();
  std::vector<std::string> rows;
  app_->Note(rows);
  app_->Keys({kb::kEnter});
  AskListRange(from_, to_, 1301);
  EXPECT_EQ(from_, 1);
  EXPECT_EQ(to_, 5);
  EXPECT_EQ(CurrentCdNr(), 2);  // the table stays on its CD
  const std::string screen = Joined(rows);
  for (const char* text : {" Listen-Bereich ", "Geben Sie bitte die CD-Nummern ein:", "Von", "Bis",
                           "    1", "    5", "Ok", "Abbruch"}) {
    EXPECT_NE(screen.find(text), std::string::npos) << text << "\n" << screen;
  }
  // The literal is split because a hex escape takes in as many hex digits as follow: the c of
  // "chstes" would otherwise become part of \x84.
  EXPECT_NE(screen.find("(TAB n\x84"
                        "chstes Feld / Hilfe F1)"),
            std::string::npos);
}

// With no CD the upper number offered is 0, and a 0 confirmed with Enter has the same result as
// cancelling.
TEST_F(RangeDialogTest, OnAnEmptyTableConfirmingIsCancel) {
  Lookup().ReturnRecNo = 0;
  std::vector<std::string> rows;
  app_->Note(rows);
  app_->Keys({kb::kEnter});
  AskListRange(from_, to_, 1301);
  EXPECT_EQ(to_, 0);
  EXPECT_NE(Joined(rows).find("    0"), std::string::npos);
}

// One call of AskListRange goes through four rounds and returns only with a valid range. 5 to 2 is
// refused as backwards; 3 to 4 runs forwards, but neither number exists, so two boxes follow; -5
// to 2 brings one box, for VON alone; 2 to 2 is accepted.
TEST_F(RangeDialogTest, BackwardsAndMissingNumbersAskAgain) {
  AddThree();
  std::vector<std::string> backwards, again, first, second, third;
  Enter("5", "2");
  app_->Note(backwards);
  app_->Keys({kb::kEnter});
  app_->Note(again);
  Enter("3", "4");  // neither exists: two messages, VON first
  app_->Note(first);
  app_->Keys({kb::kEnter});
  app_->Note(second);
  app_->Keys({kb::kEnter});
  Enter("-5", "2");
  app_->Note(third);
  app_->Keys({kb::kEnter});
  Enter("2", "2");  // a one-CD range
  AskListRange(from_, to_, 1301);
  EXPECT_NE(Joined(backwards).find("Nein! Nicht r\x81"
                                   "ckw\x84"
                                   "rts!"),
            std::string::npos)
      << Joined(backwards);
  // The dialog again with what was typed.
  EXPECT_NE(Joined(again).find("    5"), std::string::npos);
  EXPECT_NE(Joined(again).find("    2"), std::string::npos);
  EXPECT_NE(Joined(first).find("Nummer VON     3 gibts nicht!"), std::string::npos)
      << Joined(first);
  EXPECT_NE(Joined(second).find("Nummer BIS     4 gibts nicht!"), std::string::npos)
      << Joined(second);
  EXPECT_NE(Joined(third).find("Nummer VON    -5 gibts nicht!"), std::string::npos)
      << Joined(third);
  EXPECT_EQ(from_, 2);
  EXPECT_EQ(to_, 2);
  EXPECT_EQ(CurrentCdNr(), 2);
}

// Text without a number counts as 0, and a 0 in either field means cancel, without a message box.
TEST_F(RangeDialogTest, LettersEmptyFieldsAndAbbruchAreCancel) {
  AddThree();
  struct Case {
    std::string from, to;
  };
  for (const Case& c : {Case{"abc", "5"}, Case{"1", "x"}, Case{"", "5"}, Case{"0", "5"}}) {
    if (c.from.empty()) {
      app_->Keys({kb::kDel});  // the selected text removed: an empty field
    } else {
      app_->Type(c.from);
    }
    app_->Keys({kb::kTab});
    app_->Type(c.to);
    app_->Keys({kb::kEnter});
    AskListRange(from_, to_, 1301);
    // One 0 is enough for the caller to see a cancel, so the other number is left open here. After
    // Esc both must be 0.
    EXPECT_TRUE(from_ == 0 || to_ == 0) << c.from << " " << c.to;
  }
  app_->Keys({kb::kEsc});
  AskListRange(from_, to_, 1301);
  EXPECT_EQ(from_, 0);
  EXPECT_EQ(to_, 0);
}

// Esc gives 11 wherever the mark stands: Down followed by Esc does not return the title order.
TEST_F(RangeDialogTest, SortDialog) {
  struct Case {
    std::vector<uint16_t> keys;
    uint16_t result;
  };
  const Case cases[] = {
      {{kb::kEnter}, kSortByNumber},
      {{kb::kDown, kb::kEnter}, kSortByTitle},
      {{kb::kDown, kb::kDown, kb::kEnter}, kSortByPerformer},
      {{kb::kEsc}, 11},
      {{kb::kDown, kb::kEsc}, 11},
  };
  for (const Case& c : cases) {
    std::vector<std::string> rows;
    app_->Note(rows);
    app_->Keys(c.keys);
    EXPECT_EQ(AskListSort(), c.result);
    const std::string screen = Joined(rows);
    for (const char* text :
         {"Listen-Sort", "Wie soll die Liste sortiert werden:", "Nummer", "Titel", "Interpret"}) {
      EXPECT_NE(screen.find(text), std::string::npos) << text;
    }
  }
}

}  // namespace
}  // namespace kavelo
