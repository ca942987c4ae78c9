// Which CDs count as the same CD stored twice.

#include "store/double_key.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace kavelo {
namespace {

// One pair of CDs to compare: doubles says whether their keys must match, and what names the pair
// in a failure message.
struct DoubleCase {
  std::string_view what;
  std::string titelA, interpretA, titelB, interpretB;
  bool doubles;
};

TEST(DoubleKey, FoldsCaseUmlautsBlanksAndArticlesButNothingElse) {
  // Title and performer are folded alike, so an article goes from either, but only at the start
  // and with a blank after it: "Theatre" and "atre" stay apart. The padded case fills the fields
  // to 40 and 30 characters, the widths of the table's fields.
  const DoubleCase cases[] = {
      {"same", "Debil", "Die Ärzte"_cp, "Debil", "Die Ärzte"_cp, true},
      {"case", "DEBIL", "die ärzte"_cp, "debil", "DIE ÄRZTE"_cp, true},
      {"umlaut against ae", "Debil", "Die Ärzte"_cp, "Debil", "Die Aerzte", true},
      {"ae against umlaut", "Weisse Nächte"_cp, "X", "Weiße Naechte"_cp, "X", true},
      {"oe ue ss", "Öl über Straße"_cp, "Y", "oel ueber strasse", "y", true},
      {"runs of blanks", "  Best   of  ", "The  Who", "Best of", "The Who", true},
      {"leading The", "Abbey Road", "The Beatles", "Abbey Road", "Beatles", true},
      {"leading Die", "Debil", "Die Ärzte"_cp, "Debil", "Ärzte"_cp, true},
      {"leading Der", "Der Kommissar", "Falco", "Kommissar", "Falco", true},
      {"padded fields", "Debil" + std::string(35, ' '), "X" + std::string(29, ' '), "Debil", "X",
       true},
      {"accented capitals", "Café"_cp, "Étoile"_cp, "CAFÉ"_cp, "étoile"_cp, true},
      {"another title", "Debil", "Die Ärzte"_cp, "Debil 2", "Die Ärzte"_cp, false},
      {"another performer", "Greatest Hits", "Queen", "Greatest Hits", "ABBA", false},
      {"article inside", "Best of The Who", "X", "Best of Who", "X", false},
      {"article without a blank", "Theatre", "X", "atre", "X", false},
      {"accent is not folded away", "Café"_cp, "X", "Cafe", "X", false},
      {"a blank is not nothing", "Rock Hits", "X", "RockHits", "X", false},
      {"no title at all", "", "X", "", "X", false},
  };
  std::string reused;  // one string through every case, as a pass over a table uses it
  for (const DoubleCase& c : cases) {
    std::string a = DoubleKey(c.titelA, c.interpretA);
    std::string b = DoubleKey(c.titelB, c.interpretB);
    // An empty key means there is no title to compare. The last case yields two equal empty keys,
    // so equality alone would count it as a double.
    EXPECT_EQ(!a.empty() && a == b, c.doubles) << c.what;
    EXPECT_EQ(DoubleKeyInto(c.titelA, c.interpretA, &reused), !a.empty()) << c.what;
    // From the second call on, reused comes in with the previous key, so this fails if
    // DoubleKeyInto appends to it or leaves it unchanged for an empty title.
    EXPECT_EQ(reused, a) << c.what;
    EXPECT_EQ(DoubleKeyInto(c.titelB, c.interpretB, &reused), !b.empty()) << c.what;
    EXPECT_EQ(reused, b) << c.what;
  }
}

TEST(DoubleKey, TheArticleAloneStays) {
  // An article goes only when a word follows it; trailing blanks do not count as one, or "Die  "
  // would fold to nothing.
  EXPECT_EQ(FoldForDoubles("The"), "THE");
  EXPECT_EQ(FoldForDoubles("Die  "), "DIE");
}

}  // namespace
}  // namespace kavelo
