// A help topic laid out for a width: where the lines break and where the references show.

#include "tv/help_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavelo {
namespace {

TEST(HelpLayout, LinesAndReferencesForAWidth) {
  struct Case {
    const char* what;
    HelpTopic topic;
    int width;
    std::vector<std::string> lines;
    // Each entry holds the target context and its pieces as line, column and length, counted from
    // 0 in the finished lines.
    std::vector<HelpLayoutRef> refs;
  };
  const Case cases[] = {
      {"wraps at blanks", {{{true, "eins zwei drei vier", {}}}}, 9, {"eins zwei", "drei vier"}, {}},
      {"many blanks count as one", {{{true, "a   b", {}}}}, 10, {"a b"}, {}},
      {"a word wider than the line is cut",
       {{{true, "abcdefghij x", {}}}},
       4,
       {"abcd", "efgh", "ij x"},
       {}},
      {"a reference stays whole and moves to the next line",
       {{{true, "Siehe Neue CD hier", {{6, 7, 1102}}}}},
       10,
       {"Siehe", "Neue CD", "hier"},
       {{1102, {{1, 0, 7}}}}},
      {"a reference wider than the line breaks with it",
       {{{true, "x Neue CD", {{2, 7, 5}}}}},
       4,
       {"x", "Neue", " CD"},
       {{5, {{1, 0, 4}, {2, 0, 3}}}}},
      {"a line that keeps its layout is cut, a reference in the cut part is left out",
       {{{false, "  a  b  {c}", {{2, 1, 1}, {8, 3, 2}}}}},
       6,
       {"  a  b"},
       {{1, {{0, 2, 1}}}}},
      {"paragraphs follow each other; references keep their order",
       {{{false, " Titel", {}}, {false, "", {}}, {true, "A B", {{0, 1, 1}, {2, 1, 2}}}}},
       20,
       {" Titel", "", "A B"},
       {{1, {{2, 0, 1}}}, {2, {{2, 2, 1}}}}},
      {"a width below 1 counts as 1", {{{true, "ab", {}}}}, 0, {"a", "b"}, {}},
  };
  // Lines and references are compared separately, so a wrong position shows even when the text is
  // right.
  for (const Case& c : cases) {
    HelpLayout layout = LayoutHelpTopic(c.topic, c.width);
    EXPECT_EQ(layout.lines, c.lines) << c.what;
    EXPECT_EQ(layout.refs, c.refs) << c.what;
  }
}

}  // namespace
}  // namespace kavelo
