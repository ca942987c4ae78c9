// The performer query: the dialog, the search of PerformerExists and its refusal.

#include "browse/performer_query.h"

#include <gtest/gtest.h>

#include "engine/editing.h"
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

class PerformerQueryTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    AddCd(1, "Erste");
    AddCd(2, "Zweite");
    AddSong(1, 1, "Lied A", "Chor und THE BEATLES Orchester");
    AddSong(2, 1, "Lied B", "Die Ärzte"_cp);
    AddSong(2, 2, "Lied C", "Verschwunden");
    AddSong(2, 3, "Lied D", "The Beatles");
    Select(kSongArea);
    GO(3);
    DeleteRec();
    GO(2);
    Select(kCdArea);
    GO(2);
  }

  // Runs check on a fresh application whose script notes the screen and presses Enter.
  bool Exists(const std::string& name, std::string* screen) {
    app_.reset();
    app_ = std::make_unique<ScriptedApp>(console_);
    std::vector<std::string> rows;
    app_->Note(rows);
    app_->Keys({kb::kEnter});
    const bool found = PerformerExists(name);
    *screen = Joined(rows);
    return found;
  }
};

TEST_F(PerformerQueryTest, SearchesTheInterpretFieldOfVisibleSongsInRecordOrder) {
  struct Case {
    std::string name;
    int songRecord;  // where the song table stands afterwards; 0: not found
  };
  const Case cases[] = {
      {"beatles", 1},            // small letters, anywhere in the field
      {"the beatles", 1},        // the first match in record order
      {"The Beatles      ", 4},  // trailing blanks the field supplies
      {"die ärzte"_cp, 0},       // an umlaut in the other case differs
      {"Die ärzte"_cp, 0},
      {"DIE Ärzte"_cp, 2},
      {"Verschwunden", 0},  // only in a deleted song
      {"", 0},              // empty and blank names find nothing
      {"   ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Select(kSongArea);
    GO(2);
    Select(kCdArea);
    std::string screen;
    EXPECT_EQ(Exists(c.name, &screen), c.songRecord > 0);
    EXPECT_EQ(CurrentArea(), kCdArea);
    EXPECT_EQ(RecNo(), 2);
    EXPECT_EQ(Buffers().Cd.Nr, "    2");
    Select(kSongArea);
    EXPECT_EQ(RecNo(), c.songRecord > 0 ? c.songRecord : 2);
    Select(kCdArea);
    if (c.songRecord > 0) {
      EXPECT_TRUE(screen.empty() || screen.find("gibts nicht") == std::string::npos) << screen;
    } else {
      EXPECT_NE(screen.find(" Fehler "), std::string::npos) << screen;
      EXPECT_NE(screen.find(c.name.empty() ? "Interpret  gibts" : "gibts nicht!"),
                std::string::npos)
          << screen;
    }
  }
}

TEST_F(PerformerQueryTest, DialogOffersTheNameAndKeepsWhatWasTyped) {
  std::vector<std::string> rows;
  app_->Note(rows);
  app_->Keys({kb::kEnter});
  std::string name = "beatles";
  AskPerformer(name);
  const std::string screen = Joined(rows);
  for (const std::string& text :
       {std::string(" Interpret "), std::string("Geben Sie bitte den/die Interpreten ein:"),
        std::string("(TAB n\x84"
                    "chstes Feld)"),
        std::string("Name: "), std::string("beatles"), std::string("Ok"), std::string("Abbruch")}) {
    EXPECT_NE(screen.find(text), std::string::npos) << text << "\n" << screen;
  }
  EXPECT_EQ(name, "beatles");
  Select(kSongArea);
  EXPECT_EQ(RecNo(), 1);
  Select(kCdArea);
  EXPECT_EQ(RecNo(), 2);
}

TEST_F(PerformerQueryTest, DialogIsCentredHorizontallyBelowTheMenuBar) {
  std::vector<std::string> rows;
  app_->Note(rows);
  std::string name;
  AskPerformer(name);
  ASSERT_FALSE(rows.empty());
  // Desktop rows start below the menu bar; the dialog is 45 wide at desktop row 2.
  const std::string& top = rows[3];
  const std::size_t left = top.find('\xC9');
  ASSERT_NE(left, std::string::npos) << Joined(rows);
  EXPECT_EQ(left, (80u - 45u) / 2);
  EXPECT_EQ(top.rfind('\xBB'), left + 44);
}

TEST_F(PerformerQueryTest, CancelTypedParenthesisAndUnknownNameGiveTheRefusalMarker) {
  struct Case {
    std::vector<uint16_t> keys;
    std::string typed;
    bool message;
  };
  const Case cases[] = {
      {{kb::kEsc}, "", false},                        // Esc
      {{kb::kTab, kb::kTab, kb::kEnter}, "", false},  // the Abbruch button
      {{kb::kEnter}, ")", false},                     // ")" is a cancel
      {{kb::kEnter}, ")   ", false},
      {{kb::kEnter}, "Niemand", true},  // unknown: message, no second ask
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    app_.reset();
    app_ = std::make_unique<ScriptedApp>(console_);
    std::vector<std::string> after;
    if (!c.typed.empty()) app_->Type(c.typed);
    app_->Keys(c.keys);
    app_->Note(after);
    app_->Keys({kb::kEnter});
    std::string name = "beatles";
    AskPerformer(name);
    EXPECT_EQ(name, kRefusedPerformer);
    const std::string screen = Joined(after);
    EXPECT_EQ(screen.find("gibts nicht!") != std::string::npos, c.message) << screen;
    EXPECT_EQ(CurrentArea(), kCdArea);
    EXPECT_EQ(RecNo(), 2);
  }
}

}  // namespace
}  // namespace kavelo
