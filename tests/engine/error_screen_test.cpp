/*
 * Reports engine errors on a MemoryConsole and reads the screen back by rows. Row 0 holds the halt
 * line, row 1 the number and its name, and the error's own text begins at row 2 and may take
 * several rows before the prompt and the closing rule. SetUp resets the program state first and
 * then puts the bell settings and the console on top of it.
 */
#include "engine/error_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/error_codes.h"
#include "platform/cp437.h"
#include "platform/memory_console.h"
#include "platform/program_state.h"

namespace kavelo {
namespace {

class ErrorScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    Settings().bell = BellSettings{880, 2, 50, 0};
    SetConsole(&console_);
  }
  void TearDown() override { ResetProgramState(); }
  MemoryConsole console_;
};

TEST_F(ErrorScreen, ShowsTheReportAndWaitsForAKey) {
  // The screen is filled with a marker so that the checks can tell the rows the report covers from
  // those it must leave alone.
  console_.Clear(Cell{'#', 0x1F});
  console_.PushKey(kb::kEnter);
  EngineError error(kErrRecordNumber, "Ungültige Datensatznr. = 9 in CD1 [GO]"_cp);
  EXPECT_EQ(ReportEngineError(error), kErrRecordNumber);
  EXPECT_EQ(console_.PendingEvents(), 0u);
  EXPECT_EQ(console_.Sounds(), 2);
  auto row = [&](int y) {
    std::string text = console_.RowText(y);
    // For a blank row the search gives npos, and adding 1 wraps it to 0, so the result is an empty
    // string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  };
  EXPECT_EQ(row(0), "Programmhalt.");
  EXPECT_EQ(row(1), "Fehler Nr. 203 (Ungültige Datensatznummer)"_cp);
  EXPECT_EQ(row(2), "Ungültige Datensatznr. = 9 in CD1 [GO]"_cp);
  EXPECT_EQ(row(3), "Weiter: Taste drücken."_cp);
  EXPECT_EQ(row(4), std::string(80, '-'));
  for (int y = 0; y <= 4; ++y) {
    // All 80 columns must carry the report's colour, also to the right of the text. ASSERT ends
    // the test at the first wrong cell instead of listing hundreds.
    for (int x = 0; x < 80; ++x) ASSERT_EQ(console_.AttrAt(x, y), 0x0E) << x << "," << y;
  }
  EXPECT_EQ(console_.CellAt(0, 5).ch, '#');
}

TEST_F(ErrorScreen, BreaksTheTextIntoLines) {
  // The second line has 7 + 81 = 88 characters: 80 fill row 3, with 73 of the x, and the remaining
  // 7 x and the y go to row 4.
  EngineError error(kErrKeyLength, "erste\r\nzweite " + std::string(80, 'x') + "y");
  EXPECT_EQ(ReportEngineError(error), kErrKeyLength);
  EXPECT_EQ(console_.RowText(1).substr(0, 15), "Fehler Nr. 216 ");
  EXPECT_EQ(console_.RowText(2).substr(0, 6), "erste ");
  EXPECT_EQ(console_.RowText(3), "zweite " + std::string(73, 'x'));
  EXPECT_EQ(console_.RowText(4).substr(0, 9), "xxxxxxxy ");
  EXPECT_EQ(console_.RowText(5).substr(0, 7), "Weiter:");
}

TEST_F(ErrorScreen, CarriageReturnAndLineFeedInEitherOrderBreakOnce) {
  struct Case {
    // Two different characters in a row make one break, whichever comes first; two equal ones make
    // two breaks and leave an empty row between.
    std::string text;
    std::vector<std::string> rows;
  } cases[] = {
      {"eins\r\nzwei", {"eins", "zwei"}},     {"eins\n\rzwei", {"eins", "zwei"}},
      {"eins\nzwei", {"eins", "zwei"}},       {"eins\r\n\r\nzwei", {"eins", "", "zwei"}},
      {"eins\n\nzwei", {"eins", "", "zwei"}},
  };
  for (const Case& c : cases) {
    console_.PushKey(kb::kEnter);
    ReportEngineError(EngineError(kErrBadArgument, c.text));
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      std::string row = console_.RowText(static_cast<int>(i) + 2);
      EXPECT_EQ(row.substr(0, row.find_last_not_of(' ') + 1), c.rows[i]) << c.text;
    }
    // The prompt sits directly below the last text row, which also shows that no additional row
    // was made.
    EXPECT_EQ(console_.RowText(static_cast<int>(c.rows.size()) + 2).substr(0, 7), "Weiter:")
        << c.text;
  }
}

TEST_F(ErrorScreen, SmallNumbersTakeThreeColumns) {
  EngineError error(kErrFileNotFound, "x");
  ReportEngineError(error);
  EXPECT_EQ(console_.RowText(1).substr(0, 37), "Fehler Nr.   2 (Datei nicht gefunden)");
}

}  // namespace
}  // namespace kavelo
