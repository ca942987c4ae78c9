// The lines and header texts of the list windows.

#include "browse/list_lines.h"

#include <gtest/gtest.h>

namespace kavelo {
namespace {

// Joined with + instead of written inside the literals, where a digit or a letter from A to F
// after \xB3 would be read as part of the escape.
const std::string kBar = "\xB3";

TEST(ListLinesTest, CdLineHasFixedColumns) {
  struct Case {
    std::string titel;
    std::string interpret;
    std::string line;
  };
  // The first case pads both fields; the second cuts a title of 40 characters to 35, while 30
  // characters of performer just fit.
  const Case cases[] = {
      {"Kurz", "Wer",
       "   12" + kBar + "Kurz" + std::string(31, ' ') + kBar + "Wer" + std::string(27, ' ')},
      {std::string(40, 'T'), std::string(30, 'I'),
       "   12" + kBar + std::string(35, 'T') + kBar + std::string(30, 'I')},
  };
  for (const Case& c : cases) {
    CdRecord cd{};
    cd.Nr = "   12";
    cd.Titel = c.titel;
    cd.Interpret = c.interpret;
    EXPECT_EQ(CdOverviewLine(cd), c.line);
    EXPECT_EQ(CdOverviewLine(cd).size(), 72u);
  }
}

TEST(ListLinesTest, SongLineRightAlignsTheNumberAndCutsThePerformer) {
  struct Case {
    int32_t songNr;
    std::string start;
  };
  const Case cases[] = {{1, "  1"}, {12, " 12"}, {123, "123"}};
  for (const Case& c : cases) {
    SongRecord song{};
    song.SongNr = c.songNr;
    song.Titel = std::string(32, 'T');
    // Two characters too long: the line keeps 28 of the 30.
    song.Interpret = std::string(30, 'I');
    song.Dauer = "12:34";
    EXPECT_EQ(SongListLine(song),
              c.start + kBar + std::string(32, 'T') + kBar + std::string(28, 'I') + kBar + "12:34");
  }
  // A number above 999 is not cut; it takes a fourth column and pushes the first bar from column 3
  // to column 4.
  SongRecord wide{};
  wide.SongNr = 1234;
  EXPECT_EQ(SongListLine(wide).substr(0, 5), "1234" + kBar);
}

// The line characters fill each header to its width: 13 + 29 + 15 = 57 and 11 + 26 + 15 + 14 + 7 =
// 73.
TEST(ListLinesTest, HeadersFillWithLines) {
  EXPECT_EQ(CdOverviewHeader(), " CDNr  Titel " + std::string(29, '\xC4') + " Interpret(en) ");
  EXPECT_EQ(CdOverviewHeader().size(), 57u);
  EXPECT_EQ(SongListHeader(), " Nr  Titel " + std::string(26, '\xC4') + " Interpret(en) " +
                                  std::string(14, '\xC4') + " Dauer ");
  EXPECT_EQ(SongListHeader().size(), 73u);
}

}  // namespace
}  // namespace kavelo
