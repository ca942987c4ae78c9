// Deleting the current CD and the Art filter.

#include <gtest/gtest.h>

#include "browse/art_filter.h"
#include "browse/delete_cd.h"
#include "browse/lists_state.h"
#include "engine/navigation.h"
#include "engine/work_area.h"
#include "engine/work_area_registry.h"
#include "lists_fixture.h"
#include "platform/cp437.h"
#include "platform/input_event.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/free_number_pool.h"
#include "store/reorganise.h"

namespace kavelo {
namespace {

class DeleteAndFilterTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    AddCd(1, "Eins", "A", "C");
    AddCd(2, "Zwei", "B", "L");
    AddCd(3, "Drei", "C", "c");
    AddCd(4, "Vier", "D", "C");
    for (int cd = 1; cd <= 4; ++cd) {
      for (int song = 1; song <= 3; ++song) AddSong(cd, song, "Lied " + std::to_string(song));
    }
  }

  // Notes the screen, types text and presses keys, then notes the screen again and presses
  // Enter (closing a message, if any).
  void Script(std::vector<uint16_t> keys, const std::string& typed = "") {
    app_.reset();
    app_ = std::make_unique<ScriptedApp>(console_);
    app_->Note(first_);
    if (!typed.empty()) app_->Type(typed);
    app_->Keys(std::move(keys));
    app_->Note(after_);
    app_->Keys({kb::kEnter});
  }

  // The CD numbers in CDNR order as navigation reaches them, and the songs' CD numbers.
  static std::vector<int> CdsShown() {
    std::vector<int> cds;
    for (GoTop(); !dEOF(); SKIP(1)) cds.push_back(CurrentCdNr());
    return cds;
  }
  static std::vector<int> SongCds() {
    std::vector<int> cds;
    Select(kSongArea);
    for (GoTop(); !dEOF(); SKIP(1))
      cds.push_back(std::stoi(std::string(Buffers().Song.CdNr.View())));
    Select(kCdArea);
    return cds;
  }
  // The records of the table of area that carry the deletion mark.
  static std::vector<int32_t> MarkedRecords(int area) {
    Select(area);
    std::vector<int32_t> marked;
    for (int32_t r = 1; r <= RecCount(); ++r) {
      GO(r);
      if (area == kCdArea ? Buffers().Cd.Deleted : Buffers().Song.Deleted) marked.push_back(r);
    }
    Select(kCdArea);
    return marked;
  }

  std::vector<std::string> first_;
  std::vector<std::string> after_;
};

// The delete marks the CD's record and its songs' records and writes nothing else: the other
// records keep their numbers, and the reorganisation packs the marked ones away.
TEST_F(DeleteAndFilterTest, DeleteAsksThenRemovesTheCdAndItsSongsAndPoolsTheNumber) {
  GoCd(2);
  Script({kb::kEnter});  // "~J~a" has the focus
  DeleteCurrentCd();
  const std::string question = Joined(first_);
  EXPECT_NE(question.find(std::string(" Best\x84tigung ")), std::string::npos) << question;
  EXPECT_NE(question.find("CD 2 \"Zwei\""), std::string::npos) << question;
  EXPECT_NE(question.find(std::string("endg\x81ltig l\x94schen?")), std::string::npos) << question;
  EXPECT_NE(question.find("Ja"), std::string::npos);
  EXPECT_NE(question.find("Nein"), std::string::npos);
  EXPECT_EQ(CurrentCdNr(), 3);  // the next in number order
  EXPECT_EQ(CdsShown(), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(SongCds(), (std::vector<int>{1, 1, 1, 3, 3, 3, 4, 4, 4}));
  EXPECT_EQ(RecCount(), 4);
  EXPECT_EQ(MarkedRecords(kCdArea), (std::vector<int32_t>{2}));
  EXPECT_EQ(MarkedRecords(kSongArea), (std::vector<int32_t>{4, 5, 6}));
  EXPECT_EQ(PoolFirst(), "    2");
  ASSERT_TRUE(Reorganise());
  EXPECT_EQ(RecCount(), 3);
  EXPECT_TRUE(MarkedRecords(kCdArea).empty());
  EXPECT_TRUE(MarkedRecords(kSongArea).empty());
  EXPECT_EQ(CdsShown(), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(SongCds(), (std::vector<int>{1, 1, 1, 3, 3, 3, 4, 4, 4}));
}

TEST_F(DeleteAndFilterTest, SongsAndNumberStayWhileAnotherCdHasTheNumber) {
  // A second CD 1 (accepted as a duplicate in the entry dialog) shares the songs of number 1,
  // also while the filter hides it.
  AddCd(1, "Eins B", "E", "L");
  for (bool filter : {false, true}) {
    SCOPED_TRACE(filter);
    if (filter) {
      Script({kb::kEnter}, "c");
      SwitchArtFilterOn();
    }
    GoCd(1);
    ASSERT_EQ(std::string(Buffers().Cd.Titel.View()).substr(0, 4), "Eins");
    Script({kb::kEnter});
    DeleteCurrentCd();
    if (filter) SwitchArtFilterOff();
    EXPECT_EQ(CdsShown(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(SongCds(), (std::vector<int>{1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}));
    EXPECT_EQ(PoolFirst(), "0");
    GoCd(1);
    EXPECT_EQ(CurrentCdNr(), 1);
    if (!filter) AddCd(1, "Eins C", "F", "C");
  }
}

TEST_F(DeleteAndFilterTest, NoOrEscKeepsEverything) {
  for (std::vector<uint16_t> keys :
       {std::vector<uint16_t>{kb::kEsc}, std::vector<uint16_t>{kb::kTab, kb::kEnter}}) {
    GoCd(2);
    Script(keys);
    DeleteCurrentCd();
    EXPECT_EQ(CurrentCdNr(), 2);
    EXPECT_EQ(RecCount(), 4);
    EXPECT_EQ(SongCds().size(), 12u);
  }
}

TEST_F(DeleteAndFilterTest, AfterTheLastCdThePreviousAndAfterTheOnlyOneTheEmptyState) {
  GoCd(4);
  Script({kb::kEnter});
  DeleteCurrentCd();
  EXPECT_EQ(CurrentCdNr(), 3);
  for (int nr : {1, 2, 3}) {
    GoCd(nr);
    Script({kb::kEnter});
    DeleteCurrentCd();
  }
  EXPECT_EQ(RecCount(), 0) << "the last delete packs the tables";
  EXPECT_TRUE(dEOF());
  EXPECT_TRUE(SongCds().empty());
  Select(kSongArea);
  EXPECT_EQ(RecCount(), 0);
  Select(kCdArea);
}

TEST_F(DeleteAndFilterTest, DeletingTheLastCdTheFilterShowsSwitchesTheFilterOff) {
  GoCd(2);
  Script({kb::kEnter}, "l");
  SwitchArtFilterOn();  // only CD 2 is an L
  EXPECT_TRUE(ArtFilterOn());
  EXPECT_EQ(CurrentCdNr(), 2);
  Script({kb::kEnter});
  DeleteCurrentCd();
  EXPECT_FALSE(ArtFilterOn());
  EXPECT_NE(Joined(after_).find("der Filter ist aus."), std::string::npos) << Joined(after_);
  EXPECT_EQ(CurrentCdNr(), 1);
  EXPECT_EQ(CdsShown(), (std::vector<int>{1, 3, 4}));
}

TEST_F(DeleteAndFilterTest, FilterOnShowsOneKindInUpperCaseAndOffShowsAllAgain) {
  GoCd(2);
  Script({kb::kEnter}, "c");
  SwitchArtFilterOn();
  EXPECT_NE(Joined(first_).find(" Art-Filter "), std::string::npos) << Joined(first_);
  EXPECT_EQ(CurrentCdNr(), 1);                         // the first CD of that kind
  EXPECT_EQ(CdsShown(), (std::vector<int>{1, 3, 4}));  // "c" and "C" alike
  GoCd(3);
  SwitchArtFilterOff();
  EXPECT_FALSE(ArtFilterOn());
  EXPECT_EQ(CurrentCdNr(), 3);
  EXPECT_EQ(CdsShown(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(DeleteAndFilterTest, FilterQueryShowsItsWholeLabel) {
  Script({kb::kEsc});
  SwitchArtFilterOn();
  // The input line is three columns wide; the label above it is wider.
  EXPECT_NE(Joined(first_).find(" Art: "), std::string::npos) << Joined(first_);
  EXPECT_FALSE(ArtFilterOn());
}

TEST_F(DeleteAndFilterTest, FilterRefusesWhatIsNoLetterOrAKindNoCdHas) {
  struct Case {
    std::string typed;
    const char* message;
  };
  const Case cases[] = {
      {"x", "Keine CD der Art X vorhanden."},
      {"5", "Die Art ist ein Buchstabe"},
      {" ", "Die Art ist ein Buchstabe"},
      {std::string("\x84"), "Die Art ist ein Buchstabe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    GoCd(2);
    Script({kb::kEnter}, c.typed);
    SwitchArtFilterOn();
    EXPECT_NE(Joined(after_).find(c.message), std::string::npos) << Joined(after_);
    EXPECT_FALSE(ArtFilterOn());
    EXPECT_EQ(CurrentCdNr(), 2);
    EXPECT_EQ(CdsShown().size(), 4u);
  }
  EXPECT_EQ(ArtOfText("b"), "B");
  EXPECT_EQ(ArtOfText("Z"), "Z");
  EXPECT_EQ(ArtOfText(""), "");
}

}  // namespace
}  // namespace kavelo
