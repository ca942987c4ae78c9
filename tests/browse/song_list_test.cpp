// The "Song-Liste" on the in-memory screen.

#include "browse/song_list.h"

#include <gtest/gtest.h>

#include "browse/list_lines.h"
#include "engine/navigation.h"
#include "engine/work_area.h"
#include "engine/work_area_registry.h"
#include "lists_fixture.h"
#include "platform/input_event.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"

namespace kavelo {
namespace {

constexpr int kFrameRow = 1;
constexpr int kHeaderRow = 2;
constexpr int kFirstListRow = 3;
constexpr int kTitleRow = 16;
constexpr int kDialogLeft = (80 - 78) / 2;

class SongListTest : public ListsTest {
 protected:
  // The screen while the list is open, and the focused line's row (its colour differs from
  // the rows around it: the row whose attribute at the list's first column is the focus).
  std::vector<std::string> Open(bool focusCurrentSong, int* focusedRow = nullptr) {
    std::vector<std::string> rows;
    app_->Note(rows);
    app_->Then([focusedRow](MemoryConsole& console) {
      if (focusedRow == nullptr) return;
      const int x = kDialogLeft + 3;
      // The focused line is the one whose colour no other line of the list has.
      for (int y = kFirstListRow; y < kFirstListRow + 12; ++y) {
        int same = 0;
        for (int other = kFirstListRow; other < kFirstListRow + 12; ++other) {
          if (console.AttrAt(x, other) == console.AttrAt(x, y)) ++same;
        }
        if (same == 1) *focusedRow = y - kFirstListRow;
      }
    });
    app_->Keys({kb::kEnter});
    ShowSongList(focusCurrentSong);
    return rows;
  }
};

TEST_F(SongListTest, ShowsTheSongsOfTheCurrentCdInNumberOrder) {
  AddCd(1, "Erste");
  AddCd(2, "Zweite CD", "X", "C", 0);  // AnzahlTitel 0, but three songs: all are listed
  AddSong(1, 1, "Fremd");
  AddSong(2, 3, "Dritter", "Drei", "1:03");
  AddSong(2, 1, "Erster", "Eins", "10:01");
  AddSong(2, 2, "Zweiter", "Zwei", "2:02");
  GoCd(2);
  Select(kSongArea);
  GO(2);
  Select(kCdArea);
  const std::vector<std::string> rows = Open(false);
  ASSERT_GT(rows.size(), static_cast<std::size_t>(kTitleRow)) << Joined(rows);
  EXPECT_NE(rows[kFrameRow].find(" Song-Liste "), std::string::npos);
  EXPECT_EQ(rows[kHeaderRow].substr(kDialogLeft + 2, 72), SongListHeader().substr(0, 72));
  EXPECT_EQ(rows[kFirstListRow].substr(kDialogLeft + 3, 71),
            "  1\xB3"
            "Erster" +
                std::string(26, ' ') +
                "\xB3"
                "Eins" +
                std::string(24, ' ') +
                "\xB3"
                "10:01");
  EXPECT_EQ(rows[kFirstListRow + 1].substr(kDialogLeft + 3, 4), "  2\xB3");
  EXPECT_EQ(rows[kFirstListRow + 2].substr(kDialogLeft + 3, 4), "  3\xB3");
  EXPECT_EQ(rows[kFirstListRow + 3].substr(kDialogLeft + 3, 10), std::string(10, ' '));
  EXPECT_EQ(rows[kTitleRow].substr(kDialogLeft + 2, 9), "Zweite CD");
  EXPECT_EQ(CurrentArea(), kCdArea);
  Select(kSongArea);
  EXPECT_EQ(RecNo(), 2);  // back where the song table stood
  Select(kCdArea);
}

TEST_F(SongListTest, FocusesTheLastSongWithTheCurrentSongsTitle) {
  AddCd(1, "Eine");
  AddSong(1, 1, "Anders");
  AddSong(1, 2, "Gleich");
  AddSong(1, 3, "Gleich");
  AddSong(1, 4, "Anders");
  GoCd(1);
  struct Case {
    bool focusCurrentSong;
    int songRecord;
    int focused;
  };
  const Case cases[] = {{true, 2, 2}, {true, 3, 2}, {true, 1, 3}, {false, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.songRecord);
    app_.reset();
    app_ = std::make_unique<ScriptedApp>(console_);
    Select(kSongArea);
    GO(c.songRecord);
    Select(kCdArea);
    int focused = -1;
    Open(c.focusCurrentSong, &focused);
    EXPECT_EQ(focused, c.focused);
    Select(kSongArea);
    EXPECT_EQ(RecNo(), c.songRecord);
    Select(kCdArea);
  }
}

TEST_F(SongListTest, EmptySongTableAndCdWithoutSongsGiveAnEmptyList) {
  AddCd(1, "Ohne");
  GoCd(1);
  std::vector<std::string> rows = Open(true);  // no song record at all: no engine error
  EXPECT_NE(Joined(rows).find("<leer>"), std::string::npos) << Joined(rows);
  EXPECT_EQ(CurrentArea(), kCdArea);
  AddCd(2, "Mit");
  AddSong(2, 1, "Lied");
  GoCd(1);
  app_.reset();
  app_ = std::make_unique<ScriptedApp>(console_);
  rows = Open(false);
  EXPECT_NE(Joined(rows).find("<leer>"), std::string::npos) << Joined(rows);
  Select(kSongArea);
  EXPECT_EQ(RecNo(), 1);
  Select(kCdArea);
}

}  // namespace
}  // namespace kavelo
