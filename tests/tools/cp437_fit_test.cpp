// Imported texts fitted to code page 437 and to the field widths.

#include "disc/cp437_fit.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace kavelo {
namespace {

TEST(Cp437Fit, KeepsWhatCodePage437HasAndCountsTheRest) {
  struct Case {
    std::string utf8;
    std::string cp437;
    int replaced;
  };
  const Case cases[] = {
      {"Müller Straße", "Müller Straße"_cp, 0},
      {"Łódź", "Lódz"_cp, 2},      // ó is in code page 437
      {"Dvořák", "Dvorák"_cp, 1},  // á is in code page 437, ř is not
      {"„Zitat“ – Ende", "\"Zitat\" - Ende", 3},
      {"a\tb", "a b", 0},
      {"\U0001F3B5", "?", 1},  // no Latin form
  };
  for (const Case& c : cases) {
    int replaced = 0;
    std::string out = ToCp437(c.utf8, &replaced);
    EXPECT_EQ(out, c.cp437) << c.utf8;
    EXPECT_EQ(replaced, c.replaced) << c.utf8;
  }
}

// Other scripts come in Latin letters; what code page 437 has stays as it is.
TEST(Cp437Fit, WritesOtherScriptsInLatinLetters) {
  struct Case {
    std::string utf8;
    std::string cp437;
    int replaced;
  };
  const Case cases[] = {
      {"Мумий Тролль", "Mumij Troll'", 11},
      {"Ёжик в тумане", "Ezik v tumane", 11},
      {"Αθήνα", "Athena", 5},  // α is in code page 437, but the word is Greek
      {"Σ π", "Σ π"_cp, 0},    // Greek letters code page 437 has, on their own
      {"カタカナ", "katakana", 4},
      {"とうきょう", "toukyou", 5},
      {"שלום", "slwm", 4},
      {"日本", "rì ben"_cp, 2},  // ì is in code page 437
      {"Die Ärzte – Мумий Тролль, Straße", "Die Ärzte - Mumij Troll', Straße"_cp, 12},
      {"A\u0308rzte", "Ärzte"_cp, 0},  // a combining accent joins its letter
  };
  for (const Case& c : cases) {
    int replaced = 0;
    std::string out = ToCp437(c.utf8, &replaced);
    EXPECT_EQ(out, c.cp437) << c.utf8;
    EXPECT_EQ(replaced, c.replaced) << c.utf8;
  }
}

TEST(Cp437Fit, CutsToTheWidthWithANote) {
  FitNotes notes;
  EXPECT_EQ(FitField("  kurz  ", 10, "Titel", &notes), "kurz");
  EXPECT_TRUE(notes.cuts.empty());
  EXPECT_EQ(FitField("ein viel zu langer Titel", 8, "Titel", &notes), "ein viel");
  ASSERT_EQ(notes.cuts.size(), 1u);
  EXPECT_NE(notes.cuts[0].find("Titel gek"), std::string::npos) << notes.cuts[0];
}

}  // namespace
}  // namespace kavelo
