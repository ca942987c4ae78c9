/*
 * Checks the engine's text helpers on CP437 text: folding and raising of letters, trimming,
 * repeating, counting, and conversion between numbers and text. Folding depends on the country
 * code in the shared settings, so the fixture resets the program state, sets Germany, and resets
 * again afterwards. Tables of inputs pin down the edge cases, and the one-pass key form is
 * compared with the two separate calls it must equal.
 */
#include "engine/text_routines.h"

#include <gtest/gtest.h>

#include "engine/engine_settings.h"
#include "platform/cp437.h"
#include "platform/program_state.h"

namespace kavelo {
namespace {

class TextRoutines : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    Settings().countryCode = kCountryGermany;
  }
  void TearDown() override { ResetProgramState(); }
};

// Fold gives lower case and spells out umlauts and ß but keeps the length of its input: "Müller"
// with two blanks becomes "mueller" with one, and "Straße" loses its last e. Upper may grow, from
// "Straße" to "STRASSE".
TEST_F(TextRoutines, FoldAndUpper) {
  struct Case {
    std::string_view in, fold, upper;
  } cases[] = {
      {"Müller  "_cp, "mueller "_cp, "MÜLLER  "_cp},
      {"Straße"_cp, "strass"_cp, "STRASSE"_cp},
      {"ÄÖÜäöü"_cp, "aeoeue"_cp, "ÄÖÜÄÖÜ"_cp},
      {"Über alles"_cp, "ueber alle"_cp, "ÜBER ALLES"_cp},
      {"ñéåçæ"_cp, "ñéåçæ"_cp, "ÑÉÅÇÆ"_cp},
      {"AbC-1", "abc-1", "ABC-1"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Fold(c.in), c.fold) << c.in;
    EXPECT_EQ(Upper(c.in), c.upper) << c.in;
  }
  // The ü in the 40th and last place has room for one byte, so its folding is cut to "u".
  std::string title = std::string(39, 'x') + "ü"_cp;
  EXPECT_EQ(Fold(title), std::string(39, 'x') + "u");
  EXPECT_EQ(Upper(Fold("Müller"_cp + std::string(24, ' '))), "MUELLER" + std::string(23, ' '));
}

// Under the USA code umlauts and ß are not spelled out; Fold still lowers A to Z.
TEST_F(TextRoutines, FoldAndUpperOutsideGermany) {
  Settings().countryCode = kCountryUsa;
  EXPECT_EQ(Fold("Müller"_cp), "müller"_cp);
  EXPECT_EQ(Upper("ß"_cp), "ß"_cp);
}

// The key functions' one-pass form gives Upper(Fold(text)) for every byte, and every pair of
// bytes (a folding that grows is cut back), under both country codes.
TEST_F(TextRoutines, FoldUpperIntoIsUpperOfFold) {
  for (int country : {kCountryGermany, kCountryUsa}) {
    Settings().countryCode = country;
    for (int a = 0; a < 256; ++a) {
      // The second byte is the first one again, a blank, Ä (0x8E) or ß (0xE1), so a folding that
      // grows meets a neighbour that may grow as well.
      for (int b : {a, 0x20, 0x8E, 0xE1}) {
        std::string text = {static_cast<char>(a), static_cast<char>(b)};
        // The output has exactly the length of the text, with no room for a closing zero byte.
        char out[2];
        FoldUpperInto(text, out);
        EXPECT_EQ(std::string(out, 2), Upper(Fold(text))) << country << " " << a << " " << b;
      }
      // The byte at every place of a longer text of plain characters and letters.
      for (std::size_t at = 0; at < 19; ++at) {
        // The characters @, [, ` and { stand directly beside A to Z and a to z in the code table,
        // where a wrong range limit would show.
        std::string text = "abcXYZ@[`{z0 Aaq}~m";
        text[at] = static_cast<char>(a);
        char out[19];
        FoldUpperInto(text, out);
        EXPECT_EQ(std::string(out, 19), Upper(Fold(text))) << country << " " << a << " " << at;
      }
    }
  }
}

// Replicate gives nothing for a count of zero or less and stops at 255 characters. FindChar counts
// from 1, so 0 can mean that the character is absent.
TEST_F(TextRoutines, TrimRepeatCountFind) {
  EXPECT_EQ(RTrim("  ab  "), "  ab");
  EXPECT_EQ(LTrim("  ab  "), "ab  ");
  EXPECT_EQ(RTrim("   "), "");
  EXPECT_EQ(LTrim(""), "");
  EXPECT_EQ(Replicate('-', 3), "---");
  EXPECT_EQ(Replicate('-', 0), "");
  EXPECT_EQ(Replicate('-', -2), "");
  EXPECT_EQ(Replicate('-', 300).size(), 255u);
  EXPECT_EQ(CountChar("a.b.c", '.'), 2);
  EXPECT_EQ(CountChar("", '.'), 0);
  EXPECT_EQ(FindChar("a.b.c", '.'), 2);
  EXPECT_EQ(FindChar("abc", '.'), 0);
}

// The width is a minimum: shorter numbers are filled with blanks on the left, and longer ones are
// kept whole, as 1234567 is at width 6.
TEST_F(TextRoutines, NumberToText) {
  struct Case {
    int32_t value;
    int width;
    std::string_view text;
  } cases[] = {{12, 5, "   12"},
               {12, 6, "    12"},
               {1234567, 6, "1234567"},
               {-5, 3, " -5"},
               {0, 0, "0"},
               {7, -1, "7"},
               {2147483647, 1, "2147483647"},
               {0, 3, "  0"},
               {123, 3, "123"},
               {1000, 3, "1000"},
               {999999, 12, "      999999"},
               {2147483647, 12, "  2147483647"},
               {5, 13, "            5"}};
  for (const auto& c : cases) EXPECT_EQ(NumToStr(c.value, c.width), c.text) << c.value;
}

// Leading blanks, one sign or one $ are accepted, dots between digits are passed over, and reading
// stops at the next other character: "1.234" gives 1234, "1,5" gives 1. Values out of range stop
// at the type's limit, so "40000" gives 32767 in 16 bits. Leading zeros do not count towards
// overflow.
TEST_F(TextRoutines, TextToInteger) {
  struct Case {
    std::string_view text;
    int16_t v16;
    int32_t v32;
  } cases[] = {
      {"", 0, 0},
      {"   12", 12, 12},
      {"+7", 7, 7},
      {"  +7", 7, 7},
      {"1.234", 1234, 1234},
      {"$99", 99, 99},
      {"$$9", 0, 0},
      {"12 34", 12, 12},
      {"12abc", 12, 12},
      {"abc", 0, 0},
      {"-15", -15, -15},
      {"1-2", 1, 1},
      {"-", 0, 0},
      {"1,5", 1, 1},
      {"40000", 32767, 40000},
      {"-40000", -32768, -40000},
      {"99999999999", 32767, 2147483647},
      {"-99999999999", -32768, -2147483648},
      {"1.000.000", 32767, 1000000},
      {" 123456789 ", 32767, 123456789},
      {"1234567890", 32767, 1234567890},
      {"1234567890123456789012345", 32767, 2147483647},
      {"  -0000000000000000000001", -1, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextToInt16(c.text), c.v16) << c.text;
    EXPECT_EQ(TextToInt32(c.text), c.v32) << c.text;
  }
}

}  // namespace
}  // namespace kavelo
