#include "record/song_dialog.h"

#include <gtest/gtest.h>

#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "entry_fixture.h"
#include "platform/cp437.h"

namespace kavelo {
namespace {

class SongDialogTest : public EntryTest {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
    FollowUps() = ProgramFollowUps();  // the program's song dialog
  }

  // Opens the entry dialog for a new CD 1 "Neu" of count songs by "Band" and queues
  // "Speichern"; the song dialog's keys follow with Queue / QueueText, then Run.
  void NewCd(const std::string& count) {
    ShowRecords();
    Open(true);
    Line(2)->SetText("Neu");
    Line(3)->SetText("Band");
    Line(5)->SetText(count);
    console.PushKey(kb::AltLetter('p'));
  }
  void Queue(std::initializer_list<uint16_t> keys) {
    for (uint16_t key : keys) console.PushKey(key);
  }
  void QueueText(const std::string& text) {
    for (char c : text) console.PushKey(static_cast<uint8_t>(c));
  }
  // One song row typed: title, Enter, Enter (performer kept), duration, Enter.
  void QueueSong(const std::string& titel, const std::string& dauer) {
    QueueText(titel);
    Queue({kb::kEnter, kb::kEnter});
    QueueText(dauer);
    Queue({kb::kEnter});
  }
  void Run() { Pump(); }

  // The stored songs as "nr|title|performer|duration", in CDSNR order.
  static std::vector<std::string> Songs() {
    std::vector<std::string> songs;
    Select(kSongArea);
    for (GoTop(); !dEOF(); SKIP(1)) {
      const SongRecord& s = Buffers().Song;
      songs.push_back(std::to_string(s.SongNr) + "|" + RTrim(s.Titel.View()) + "|" +
                      RTrim(s.Interpret.View()) + "|" + s.Dauer.Str());
    }
    Select(kCdArea);
    return songs;
  }
};

TEST_F(SongDialogTest, SongsTypedFromTheBookletAreStoredAndTheCdCompleted) {
  NewCd("3");
  QueueSong("Eins", "3:45");
  QueueSong("Zwei für Sie"_cp, "4:15");
  QueueSong("Drei", "12:00");
  Queue({kb::kEnter});  // on "Fertig"
  Run();
  EXPECT_EQ(Songs(), (std::vector<std::string>{"1|Eins|Band| 3:45", "2|Zwei für Sie|Band| 4:15"_cp,
                                               "3|Drei|Band|12:00"}));
  Select(kCdArea);
  GO(1);
  EXPECT_EQ(RTrim(Buffers().Cd.Dauer.View()), "20:00");
  EXPECT_EQ(int32_t{Buffers().Cd.AnzahlTitel}, 3);
  EXPECT_EQ(CurrentArea(), kCdArea);
  EXPECT_NE(Dialog(), nullptr) << "the entry dialog stays for the next CD";
  EXPECT_EQ(Line(0)->Text(), Number(2));
}

// Up and Down keep the field that has the focus and load the next song's text into it: what is
// typed then replaces that text, as after Tab, instead of being added to the performer.
TEST_F(SongDialogTest, TypingAfterUpOrDownReplacesTheFieldOfTheNewRow) {
  NewCd("2");
  QueueText("Eins");
  Queue({kb::kEnter, kb::kDown});  // the performer of song 2 has the focus
  QueueText("Anna");
  Queue({kb::AltLetter('t')});
  QueueText("Zwei");
  Queue({kb::kUp});
  QueueText("Erste");
  Queue({kb::AltLetter('f')});
  Run();
  EXPECT_EQ(Songs(), (std::vector<std::string>{"1|Erste|Band|     ", "2|Zwei|Anna|     "}));
}

TEST_F(SongDialogTest, RefusedValuesSoundTheToneAndKeepTheRow) {
  NewCd("2");
  QueueSong("Eins", "7:75");  // refused: the message box
  Queue({kb::kEnter});        // closes it; the duration is selected
  QueueText("3:05");
  Queue({kb::kEnter});  // row 2
  QueueText("Zwei");
  Queue({kb::kShiftTab});
  Queue({kb::kBack});
  QueueText("1a");                          // "a" is refused at once; number 1 is taken
  Queue({kb::AltLetter('f'), kb::kEnter});  // refused: number 1 is taken
  Queue({kb::kBack});
  QueueText("2");
  Queue({kb::AltLetter('f')});
  Run();
  EXPECT_EQ(Songs(), (std::vector<std::string>{"1|Eins|Band| 3:05", "2|Zwei|Band|     "}));
  EXPECT_EQ(console.Sounds(), 3) << "7:75, the letter, the taken number";
}

TEST_F(SongDialogTest, EscKeepsWhatWasStoredAndDropsARowThatCannotBeStored) {
  NewCd("3");
  QueueSong("Eins", "1:00");
  QueueText("Zwei");
  Queue({kb::kEnter, kb::kEnter});
  QueueText("9:99");
  Queue({kb::kEsc});
  Run();
  EXPECT_EQ(Songs(), std::vector<std::string>{"1|Eins|Band| 1:00"});
  Select(kCdArea);
  GO(1);
  EXPECT_EQ(RTrim(Buffers().Cd.Dauer.View()), "01:00");
}

TEST_F(SongDialogTest, AddingBeyondTheCountAndRemovingASong) {
  NewCd("1");
  QueueSong("Eins", "1:00");  // the last row: the focus goes to "Fertig"
  Queue({kb::AltLetter('n')});
  QueueSong("Zugabe", "2:00");
  Queue({kb::AltLetter('n')});
  QueueText("Noch eine");
  Queue({kb::kUp, kb::kUp, kb::AltLetter('e')});  // removes "Eins"
  Queue({kb::AltLetter('f')});
  Run();
  EXPECT_EQ(Songs(), (std::vector<std::string>{"2|Zugabe|Band| 2:00", "3|Noch eine|Band|     "}));
  Select(kCdArea);
  GO(1);
  EXPECT_EQ(int32_t{Buffers().Cd.AnzahlTitel}, 2) << "the count follows the songs stored";
  Select(kSongArea);
  GO(1);
  EXPECT_TRUE(Buffers().Song.Deleted) << "the removed song is marked";
  Select(kCdArea);
}

// Twelve rows show at a time: PgDn and PgUp move a page, a click on a row goes to that row;
// the field with the focus follows, so typing fills it in the row reached.
TEST_F(SongDialogTest, PagesAndAClickGoToTheirRows) {
  NewCd("20");
  Queue({kb::kPgDn});
  QueueText("Dreizehn");
  Queue({kb::kPgUp});
  QueueText("Eins");
  constexpr int kFirstRowY = 3;  // below the menu bar, the frame and the header line
  console.PushMouse(InputKind::kMouseDown, 20, kFirstRowY + 4);
  console.PushMouse(InputKind::kMouseUp, 20, kFirstRowY + 4, 0);
  QueueText("F\x81nf");
  Queue({kb::AltLetter('f')});
  Run();
  EXPECT_EQ(Songs(), (std::vector<std::string>{"1|Eins|Band|     ", "5|F\x81nf|Band|     ",
                                               "13|Dreizehn|Band|     "}));
}

TEST_F(SongDialogTest, LinesInTheColumnsOfTheSongList) {
  EXPECT_EQ(SongLine(SongRow{0, "7", "Titel", "Interpret", " 3:45"}),
            "  7\xB3"
            "Titel" +
                std::string(27, ' ') +
                "\xB3"
                "Interpret" +
                std::string(19, ' ') +
                "\xB3"
                " 3:45");
  EXPECT_EQ(SongHeaderLine().size(), 73u);
}

}  // namespace
}  // namespace kavelo
