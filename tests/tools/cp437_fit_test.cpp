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
      {"日本", "??", 2},
      {"a\tb", "a b", 0},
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
