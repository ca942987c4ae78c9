// The searches by CD title, song title and performer, with their messages.

#include <gtest/gtest.h>

#include "browse/art_filter.h"
#include "browse/lists_state.h"
#include "browse/performer_search.h"
#include "browse/title_search.h"
#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "engine/work_area.h"
#include "engine/work_area_registry.h"
#include "lists_fixture.h"
#include "platform/cp437.h"
#include "platform/input_event.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"

namespace kavelo {
namespace {

class SearchTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    AddCd(1, "Abendlied", "A", "C");
    AddCd(2, "Über alles"_cp, "B", "L");
    AddCd(3, "Uebermut", "C", "C");
    AddCd(4, "Zugabe", "D", "C");
    AddSong(3, 1, "Morgenrot", "Hans Meier");
    AddSong(1, 1, "Abendrot", "Chor");
    AddSong(1, 2, "Morgenrot", "Hans Meier und Band");
    AddSong(2, 1, "Mittag", "hans meier");
    AddSong(4, 1, "Nacht", "Hans Meier");
    AddSong(4, 2, "Noch eine Nacht", "Hans Meier");
    GoCd(4);
  }

  // A fresh script: type text, Enter; then note the screen (a message, if any) and Enter.
  std::string Answer(const std::string& text) {
    app_.reset();
    app_ = std::make_unique<ScriptedApp>(console_);
    app_->Type(text);
    app_->Keys({kb::kEnter});
    app_->Note(after_);
    app_->Keys({kb::kEnter});
    return text;
  }
  std::string Message() const { return Joined(after_); }

  std::vector<std::string> after_;
};

TEST_F(SearchTest, FindCdComparesAsTheTitleIndexAndComesBackToNumberOrder) {
  struct Case {
    std::string typed;
    int cd;  // 0: no match, the CD stays
    const char* message;
  };
  const Case cases[] = {
      {"über"_cp, 2, nullptr},  // lower-case umlaut finds "Über alles"
      {"ueber", 2, nullptr},    // the first in title order
      {"ZUG", 4, nullptr},
      {"abendl", 1, nullptr},
      {"Xaver", 0, "Kein CD-Titel beginnt mit"},
      {"   ", 0, "Kein Suchtext eingegeben."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    GoCd(4);
    Answer(c.typed);
    FindCdByTitle();
    EXPECT_EQ(CurrentCdNr(), c.cd == 0 ? 4 : c.cd);
    EXPECT_EQ(CurrentOrder(), 1);
    EXPECT_EQ(CurrentArea(), kCdArea);
    if (c.message != nullptr) {
      EXPECT_NE(Message().find(c.message), std::string::npos) << Message();
    }
    if (c.cd == 0 && c.typed != "   ") {
      EXPECT_NE(Message().find("\"" + c.typed + "\""), std::string::npos) << Message();
    }
  }
  // The next CD in number order follows the one found.
  GoCd(4);
  Answer("über"_cp);
  FindCdByTitle();
  SKIP(1);
  EXPECT_EQ(CurrentCdNr(), 3);
}

TEST_F(SearchTest, FindSongStandsOnTheSongAndItsCdAndSetsFoundFlag) {
  struct Case {
    std::string typed;
    int cd;
    int songRecord;  // 0: no match
  };
  const Case cases[] = {
      {"morgen", 3, 1},  // the first in title order (by record number among equal titles)
      {"NOCH", 4, 6},
      {"Sonne", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    GoCd(1);
    Select(kSongArea);
    GO(2);
    Select(kCdArea);
    bool found = true;  // a stale flag from an earlier search
    Answer(c.typed);
    FindSongByTitle(found);
    EXPECT_EQ(found, c.cd != 0);
    EXPECT_EQ(CurrentCdNr(), c.cd == 0 ? 1 : c.cd);
    EXPECT_EQ(CurrentArea(), kCdArea);
    Select(kSongArea);
    EXPECT_EQ(CurrentOrder(), 1);
    EXPECT_EQ(RecNo(), c.cd == 0 ? 2 : c.songRecord);
    Select(kCdArea);
    if (c.cd == 0) {
      EXPECT_NE(Message().find("Kein Song-Titel beginnt mit"), std::string::npos) << Message();
    }
  }
}

TEST_F(SearchTest, FindSongPassesOverSongsWhoseCdTheFilterHides) {
  SetFilter([] { return Buffers().Cd.Art == "C"; });
  Lists().FilterArt = "C";
  GoCd(1);
  bool found = false;
  Answer("mittag");  // only on CD 2, which is an L
  FindSongByTitle(found);
  EXPECT_FALSE(found);
  EXPECT_EQ(CurrentCdNr(), 1);
}

TEST_F(SearchTest, PerformerAndNextStepThroughEveryCdInNumberOrderThenSaySoAndAskAgain) {
  AddSong(1, 3, "Spät"_cp, "Hans Meier");  // a later record of CD 1, after CD 4's songs
  GoCd(4);
  bool found = false;
  Answer("hans meier");
  FindPerformer(found);
  ASSERT_TRUE(found);
  EXPECT_EQ(CurrentCdNr(), 1);  // the lowest CD number, not the first record (CD 3)
  std::vector<int> cds;
  for (int step = 0; step < 4; ++step) {
    app_.reset();
    app_ = std::make_unique<ScriptedApp>(console_);
    app_->Note(after_);
    app_->Keys({kb::kEnter});
    found = true;
    FindNextPerformer(found);
    if (!found) break;
    cds.push_back(CurrentCdNr());
  }
  // CD 2 (other case), CD 3, CD 4 once although it has two such songs, and CD 1 not again
  // for its song stored last.
  EXPECT_EQ(cds, (std::vector<int>{2, 3, 4}));
  EXPECT_FALSE(found);
  EXPECT_EQ(CurrentCdNr(), 4);  // the CD current before stays
  EXPECT_NE(Message().find("Keine weitere CD mit dem"), std::string::npos) << Message();
  EXPECT_NE(Message().find("\"hans meier\""), std::string::npos) << Message();
  // After the end "Weitersuchen" asks again, offering the name asked last.
  std::vector<std::string> dialog;
  app_.reset();
  app_ = std::make_unique<ScriptedApp>(console_);
  app_->Note(dialog);
  app_->Keys({kb::kEnter});
  FindNextPerformer(found);
  EXPECT_NE(Joined(dialog).find("hans meier"), std::string::npos) << Joined(dialog);
  EXPECT_TRUE(found);
  EXPECT_EQ(CurrentCdNr(), 1);
}

TEST_F(SearchTest, PerformerCancelledOrUnknownLeavesTheCdAndClearsTheFlag) {
  struct Case {
    std::vector<uint16_t> keys;
    std::string typed;
  };
  const Case cases[] = {{{kb::kEsc}, ""}, {{kb::kEnter}, ")"}, {{kb::kEnter}, "Niemand"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    app_.reset();
    app_ = std::make_unique<ScriptedApp>(console_);
    app_->Type(c.typed);
    app_->Keys(c.keys);
    app_->Keys({kb::kEnter});
    GoCd(4);
    bool found = true;
    FindNextPerformer(found);  // without an earlier search: asks
    EXPECT_FALSE(found);
    EXPECT_EQ(CurrentCdNr(), 4);
    EXPECT_EQ(CurrentArea(), kCdArea);
  }
}

TEST_F(SearchTest, TitleKeyPrefixFoldsEveryTypedCharacterAndCutsToTheKey) {
  struct Case {
    std::string text;
    int keyLength;
    std::string key;
  };
  const Case cases[] = {
      {"über"_cp, 40, "UEBER"},
      {"Straße"_cp, 40, "STRASSE"},
      {"abc ", 40, "ABC "},
      {"ÄÖÜ"_cp, 4, "AEOE"},
      {"", 40, ""},
      {"  ", 40, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TitleKeyPrefix(c.text, c.keyLength), c.key) << c.text;
}

// Titles with umlauts and sharp s at their start, middle and end, for both searches.
class UmlautSearchTest : public SearchTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    const char* titles[] = {"Klänge der Heimat",
                            "Männer",
                            "Männer sind Schweine",
                            "Öl im Meer",
                            "Große Straße",
                            "Grün",
                            "Fuß",
                            "Über Nacht"};
    for (int nr = 1; nr <= 8; ++nr) {
      AddCd(nr, Cp437(titles[nr - 1]), "Interpret", "C");
      AddSong(nr, 1, Cp437(titles[nr - 1]), "Interpret");
    }
    GoCd(1);
  }
  static std::string Cp437(const char* utf8) { return Utf8ToCp437(utf8); }
};

TEST_F(UmlautSearchTest, EveryTypedCharacterMustMatchInBothSearches) {
  struct Case {
    const char* typed;  // as typed (UTF-8 here, code page 437 in the dialog)
    int cd;             // 0: no title begins so
  };
  const Case cases[] = {
      {"Klä", 1},
      {"Klängx", 0},
      {"klänge der heimat", 1},
      {"KLÄNGE", 1},
      {"männer s", 3},
      {"Männer", 2},
      {"MÄNNER SIND", 3},
      {"männerx", 0},
      {"Öl", 4},
      {"öl im", 4},
      {"Öx", 0},
      {"große straße", 5},
      {"GROSSE STRASSE", 5},
      {"Große Straßex", 0},
      {"grün", 6},
      {"Grünx", 0},
      {"Fuß", 7},
      {"FUSS", 7},
      {"fußx", 0},
      {"über nacht", 8},
      {"Über Nachtx", 0},
      {"uebe", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string typed = Cp437(c.typed);
    GoCd(1);
    Answer(typed);
    FindCdByTitle();
    EXPECT_EQ(CurrentCdNr(), c.cd == 0 ? 1 : c.cd);
    GoCd(1);
    bool found = false;
    Answer(typed);
    FindSongByTitle(found);
    EXPECT_EQ(found, c.cd != 0);
    EXPECT_EQ(CurrentCdNr(), c.cd == 0 ? 1 : c.cd);
  }
}

}  // namespace
}  // namespace kavelo
