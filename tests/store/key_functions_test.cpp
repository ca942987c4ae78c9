/*
 * Pins down the index keys built from the current record: the field text, folded to plain capitals
 * where it is a title or performer, followed by the record number. Each test opens a table, makes
 * one record current and compares the key functions' results with exact strings or lengths. Fixed
 * widths matter because the keys are compared column by column.
 */
#include "store/key_functions.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "platform/cp437.h"
#include "store_fixture.h"

namespace kavelo {
namespace {

class KeyFunctionTest : public StoreTest {
 protected:
  // Opens the CD table without indexes and appends blank CDs up to record recNo - 1, then
  // the CD with titel and interpret, which stays current.
  static void CdAt(int32_t recNo, const std::string& titel, const std::string& interpret) {
    Select(kCdArea);
    USE("CD1", &Buffers().Cd, sizeof(CdRecord));
    // The CDs before it only push the wanted one to record recNo; its number is recNo as well.
    for (int32_t r = 1; r < recNo; ++r) AddCd(r);
    AddCd(recNo, titel, interpret);
  }
};

TEST_F(KeyFunctionTest, CdTitleAndPerformerKeysFoldAndCarryTheRecordNumber) {
  CdAt(3, "Über alles"_cp, "Müller"_cp);
  // Ü becomes two letters, so the 10 characters of the title fill 11 columns and 29 blanks
  // complete the 40. The record number follows, right-aligned in six columns.
  EXPECT_EQ(KeyCdTitel(), "UEBER ALLES" + std::string(29, ' ') + "     3");
  EXPECT_EQ(KeyCdInter(), "MUELLER" + std::string(23, ' ') + "     3");
  EXPECT_EQ(KeyCdNr(), "    3     3");
}

TEST_F(KeyFunctionTest, FoldingKeepsTheFieldWidth) {
  struct Case {
    std::string titel;
    std::string expectedField;
  };
  const Case cases[] = {
      {"Straße"_cp, "STRASSE" + std::string(33, ' ')},
      {std::string(39, 'a') + "ü"_cp, std::string(39, 'A') + "U"},
      {"Ärger Öl Übel"_cp, "AERGER OEL UEBEL" + std::string(24, ' ')},
  };
  for (const Case& c : cases) {
    CdAt(1, c.titel, "x");
    std::string key = KeyCdTitel();
    ASSERT_EQ(key.size(), static_cast<std::size_t>(kCdKeyTitelLength)) << c.titel;
    EXPECT_EQ(key.substr(0, 40), c.expectedField) << c.titel;
    // The next case needs an empty table again, so that its CD becomes record 1.
    FreshCatalogue();
  }
}

TEST_F(KeyFunctionTest, SongNumberKeyOfRecord57) {
  Select(kSongArea);
  USE("CD2", &Buffers().Song, sizeof(SongRecord));
  for (int r = 1; r <= 57; ++r) {
    ClearRecord();
    Buffers().Song.CdNr = Number(12);
    Buffers().Song.SongNr = r == 57 ? 4 : 1;
    Buffers().Song.Titel = "Lied";
    Buffers().Song.Interpret = "Käthe"_cp;
    Append();
  }
  // The parts are 5 columns for the CD number, 3 for the song number and 6 for the record number,
  // 14 in all.
  EXPECT_EQ(KeySongNr(), "   12  4    57");
  // The song title field is 32 wide, 4 letters and 28 blanks, unlike the 40 of a CD title.
  EXPECT_EQ(KeySongTitel(), "LIED" + std::string(28, ' ') + "    57");
  EXPECT_EQ(KeySongInter(), "KAETHE" + std::string(24, ' ') + "    57");
}

TEST_F(KeyFunctionTest, GadKeyHasAFiveColumnRecordNumber) {
  Select(kGadArea);
  USE("CDGAD", &Buffers().Gad, sizeof(GadRecord));
  ClearRecord();
  Buffers().Gad.GadNr = Number(17);
  Append();
  EXPECT_EQ(KeyGadNr(), "   17    1");
}

TEST_F(KeyFunctionTest, EveryKeyHasTheLengthOfItsIndex) {
  OpenAll();
  // Both texts grow when folded, so a key that was not cut back to the field width would be too
  // long for its index.
  AddCd(1, "Größe"_cp, "Weiß"_cp);
  EXPECT_EQ(KeyCdNr().size(), std::size_t{kCdKeyNrLength});
  EXPECT_EQ(KeyCdTitel().size(), std::size_t{kCdKeyTitelLength});
  EXPECT_EQ(KeyCdInter().size(), std::size_t{kCdKeyInterLength});
  Select(kSongArea);
  ClearRecord();
  Buffers().Song.SongNr = 1;
  Append();
  EXPECT_EQ(KeySongNr().size(), std::size_t{kSongKeyNrLength});
  EXPECT_EQ(KeySongTitel().size(), std::size_t{kSongKeyTitelLength});
  EXPECT_EQ(KeySongInter().size(), std::size_t{kSongKeyInterLength});
  AddGad(Number(1));
  Select(kGadArea);
  EXPECT_EQ(KeyGadNr().size(), std::size_t{kGadKeyNrLength});
}

TEST_F(KeyFunctionTest, FindOnADuplicateNumberLandsOnTheLowerRecord) {
  OpenAll();
  AddCd(8, "erste");
  AddCd(5);
  AddCd(8, "zweite");
  // The five columns searched for match the start of two keys, those of records 1 and 3. The
  // record number at the end of the key orders them, so the lower one is found first. SKIP follows
  // the index: record 2 with number 5 sorts before both and is not met.
  FIND(Number(8));
  ASSERT_TRUE(IndexFound());
  EXPECT_EQ(RecNo(), 1);
  SKIP(1);
  EXPECT_EQ(RecNo(), 3);
}

}  // namespace
}  // namespace kavelo
