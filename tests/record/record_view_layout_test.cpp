/*
 * Checks the record view in two steps: a stored record is turned into display texts, and those
 * texts are laid out with their labels, positions and colours. The layout is a plain list of
 * placed texts, so no screen or open table is needed.
 */
#include "record/record_view_layout.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "record/cd_form.h"
#include "store/records.h"

namespace kavelo {
namespace {

// Texts are padded with blanks to their full field width, as in a stored record: 14 characters and
// 26 blanks fill the 40 of the title, 13 and 17 the 30 of the performer.
CdRecord SampleCd() {
  CdRecord cd{};
  cd.Nr = "   12";
  cd.Titel = "A Love Supreme" + std::string(26, ' ');
  cd.Interpret = "John Coltrane" + std::string(17, ' ');
  cd.Dauer = "33:02  ";
  cd.Jahr = "1965";
  cd.Art = "C";
  cd.AnzahlTitel = 4;
  cd.Stil = "Jazz" + std::string(16, ' ');
  cd.Sonst = std::string(30, ' ');
  return cd;
}

TEST(RecordToDisplay, CopiesFieldsAtFullWidthAndRightAlignsTheCount) {
  CdForm form;
  RecordToDisplay(SampleCd(), form);
  EXPECT_EQ(form.Nr.Str(), "   12");
  EXPECT_EQ(form.Titel.size(), 40u);
  EXPECT_EQ(form.Interpret.Str(), "John Coltrane" + std::string(17, ' '));
  EXPECT_EQ(form.Sonst.Str(), std::string(30, ' '));
  EXPECT_EQ(form.AnzahlTitel.Str(), "  4");
  // The form is used again on purpose: a zeroed record must overwrite the old values. Its count
  // shows as "  0", while its empty number stays empty.
  CdRecord empty{};
  RecordToDisplay(empty, form);
  EXPECT_EQ(form.AnzahlTitel.Str(), "  0");
  EXPECT_EQ(form.Nr.Str(), "");
}

TEST(RecordHeaderLine, PositionCountAndDate) {
  std::string line = RecordHeaderLine(4, 30, "22.12.25");
  EXPECT_EQ(line, std::string("Datensatz #     4 von    30") + std::string(17, ' ') +
                      "Letzte Änderung: 22.12.25"_cp);
  // 27 characters on the left, 17 blanks and 25 on the right make 69; the umlaut counts as one
  // because the text is in code page 437.
  EXPECT_EQ(line.size(), 69u);
}

TEST(RecordViewLayout, TextsColumnsRowsAndColours) {
  CdForm form;
  RecordToDisplay(SampleCd(), form);
  std::vector<RecordViewText> texts = RecordViewLayout(form, 4, 30, "22.12.25");
  // Entries are found by their text alone, so every text in the sample has to be different; the
  // blank last field is told apart by its length.
  auto find = [&](std::string_view text) -> const RecordViewText* {
    for (const RecordViewText& t : texts) {
      if (t.text == text) return &t;
    }
    return nullptr;
  };
  struct Case {
    std::string text;
    int x, y;
    uint8_t colour;
  };
  const Case cases[] = {
      {"Nummer:", 2, 2, 1},
      {"   12", 11, 2, 26},
      {"Erscheinungsjahr:", 46, 2, 1},
      {"1965", 65, 2, 26},
      {"CD-Titel:", 2, 3, 1},
      {form.Titel.Str(), 13, 3, 26},
      {"Interpret(en):", 2, 4, 1},
      {form.Interpret.Str(), 18, 4, 26},
      {"Dauer ges.:", 2, 5, 1},
      {"33:02  ", 15, 5, 26},
      {"Anzahl Titel:", 31, 5, 1},
      {"  4", 46, 5, 26},
      {"Art:", 60, 5, 1},
      {"C", 66, 5, 26},
      {"Stil:", 2, 6, 1},
      {form.Stil.Str(), 9, 6, 26},
      {"Sonst.:", 32, 6, 1},
      {form.Sonst.Str(), 41, 6, 26},
      {std::string(69, '\xC4'), 2, 1, 1},
      {RecordHeaderLine(4, 30, "22.12.25"), 2, 0, 1},
  };
  for (const Case& c : cases) {
    const RecordViewText* t = find(c.text);
    ASSERT_NE(t, nullptr) << c.text;
    EXPECT_EQ(t->x, c.x) << c.text;
    EXPECT_EQ(t->y, c.y) << c.text;
    EXPECT_EQ(t->colour, c.colour) << c.text;
  }
  // Equal sizes rule out additional texts that the search by text would not notice.
  EXPECT_EQ(texts.size(), std::size(cases));
}

TEST(RecordViewLayout, FullTitleEndsAtColumnFiftyOfTheFields) {
  CdRecord cd = SampleCd();
  cd.Titel = std::string(40, 'T');
  CdForm form;
  RecordToDisplay(cd, form);
  int lastColumn = -1;
  for (const RecordViewText& t : RecordViewLayout(form, 1, 1, "01.01.25")) {
    if (t.text == std::string(40, 'T')) lastColumn = t.x + 40 - 1;
  }
  // The title starts at 13, so its last character is at 13 + 40 - 1 = 52. If no full title is
  // found, -1 remains and the check fails.
  EXPECT_EQ(lastColumn, 2 + 50);
}

}  // namespace
}  // namespace kavelo
