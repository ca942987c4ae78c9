// The help compiler: small sources and the topics they give, and the sources it refuses.

#include "tools/kavelo-help/help_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.h"

namespace kavelo {
namespace {

// Compiles short help sources through CompileHelpSources and compares the outcome whole: for a
// good source the topic that the book finds for a context number, for a bad one the first error's
// text. Wraps and Keeps build the expected paragraphs, flowing text and lines kept as they stand.
// Compile names its one source t.txt, so the expected errors begin with that name and a line
// counted from 1.
HelpParagraph Wraps(std::string text, std::vector<HelpCrossRef> refs = {}) {
  return {true, std::move(text), std::move(refs)};
}
// Expected for a line that begins with a blank, and with empty text for the blank line between two
// paragraphs.
HelpParagraph Keeps(std::string text, std::vector<HelpCrossRef> refs = {}) {
  return {false, std::move(text), std::move(refs)};
}

HelpCompileResult Compile(const std::string& text) {
  return CompileHelpSources({{"t.txt", text}});
}

TEST(HelpSource, SmallSourcesAndTheirTopics) {
  struct Case {
    std::string source;
    uint16_t context;
    HelpTopic topic;
  };
  // A reference is start, length and context, counted in code page 437 bytes: in "Siehe Neu und
  // das Menü." the second starts at 14 and is 8 long, because ü is one byte there. Blanks at a
  // line's end go, but those inside a reference's braces stay.
  const Case cases[] = {
      {".topic 0\nEin Satz.\n", 0, {{Wraps("Ein Satz.")}}},
      {".topic 7\nzwei\nZeilen\n\nneuer Absatz\n",
       7,
       {{Wraps("zwei Zeilen"), Keeps(""), Wraps("neuer Absatz")}}},
      {".topic 1\n\n\nText\n\n\n", 1, {{Wraps("Text")}}},
      {".topic 2\n Titel  \n   a    b\nfliesst\n",
       2,
       {{Keeps(" Titel"), Keeps("   a    b"), Wraps("fliesst")}}},
      {"# Kommentar\n.topic 3\n# noch einer\nA\n", 3, {{Wraps("A")}}},
      {".topic 4\nSiehe {Neu:1102} und\n{das Menü:1100}.\n.topic 1100, 1102\nx\n",
       4,
       {{Wraps("Siehe Neu und das Menü."_cp, {{6, 3, 1102}, {14, 8, 1100}})}}},
      {".topic 5\n {Ändern:5}\n", 5, {{Keeps(" Ändern"_cp, {{1, 6, 5}})}}},
      {".topic 5\n {Neu  :5}  \n", 5, {{Keeps(" Neu  ", {{1, 5, 5}})}}},
      {".topic 6\n{{Klammer} und a:b\n", 6, {{Wraps("{Klammer} und a:b")}}},
      {".topic 8\r\nWindows\r\nZeilen\r\n", 8, {{Wraps("Windows Zeilen")}}},
      {".topic 9\nÄÖÜäöüß ≡ é\n", 9, {{Wraps("ÄÖÜäöüß ≡ é"_cp)}}},
  };
  for (const Case& c : cases) {
    HelpCompileResult result = Compile(c.source);
    // The streamed text is evaluated only on failure, so front() is not called on the empty error
    // list of a good source.
    ASSERT_TRUE(result.Ok()) << c.source << result.errors.front();
    const HelpTopic* topic = result.book.Find(c.context);
    ASSERT_NE(topic, nullptr) << c.source;
    EXPECT_EQ(*topic, c.topic) << c.source;
  }
}

TEST(HelpSource, SeveralContextsShareATopicAcrossSources) {
  HelpCompileResult result =
      CompileHelpSources({{"a.txt", ".topic 1, 2 ,3\nEins\n"}, {"b.txt", ".topic 4\nVier\n"}});
  ASSERT_TRUE(result.Ok());
  EXPECT_EQ(result.book.topics.size(), 2u);
  // Compares pointers: contexts 1 and 3 must lead to the same topic object, not to equal copies.
  EXPECT_EQ(result.book.Find(1), result.book.Find(3));
  EXPECT_EQ(result.book.Find(4)->paragraphs.front().text, "Vier");
  EXPECT_EQ(result.book.Find(5), nullptr);
}

TEST(HelpSource, RefusedSourcesNameTheFileAndLine) {
  struct Case {
    std::string source;
    std::string error;
  };
  // A topic without text is reported at its own .topic line, not where the next begins; a context
  // used twice at the second use.
  const Case cases[] = {
      {"", "Die Hilfequelle enthält kein Thema (.topic)."},
      {"Text\n.topic 1\nx\n", "t.txt:1: Text vor dem ersten .topic."},
      {".topic 1\nx\n.topic 1\ny\n", "t.txt:3: Der Hilfekontext 1 hat schon ein Thema."},
      {".topic 70000\nx\n", "t.txt:1: Hilfekontext \"70000\" ist keine Zahl von 0 bis 65535."},
      {".topic eins\nx\n", "t.txt:1: Hilfekontext \"eins\" ist keine Zahl von 0 bis 65535."},
      {".topic 1,\nx\n", "t.txt:1: Hilfekontext \"\" ist keine Zahl von 0 bis 65535."},
      {".topic 1\n\n.topic 2\nx\n", "t.txt:1: Das Thema hat keinen Text."},
      {".topic 1\n{Neu:2}\n",
       "t.txt:2: Verweis auf den Hilfekontext 2, zu dem es kein Thema gibt."},
      {".topic 1\n{Neu}\n", "t.txt:2: Der Verweis endet nicht mit \":Kontext}\"."},
      {".topic 1\n{Neu:1\n", "t.txt:2: Der Verweis endet nicht mit \"}\"."},
      {".topic 1\n{Neu:x}\n", "t.txt:2: Verweisziel \"x\" ist keine Zahl von 0 bis 65535."},
      {".topic 1\n{:1}\n", "t.txt:2: Der Verweis hat keinen Text."},
      {".topic 1\n{a{b:1}\n", "t.txt:2: \"{\" innerhalb eines Verweises."},
      {".topic 1\na\tb\n",
       "t.txt:2: Steuerzeichen U+0009 (Tabulatoren durch Leerzeichen ersetzen)."},
      {".topic 1\n5 \xE2\x82\xAC\n", "t.txt:2: Das Zeichen U+20AC gibt es in Codepage 437 nicht."},
      {".topic 1\n\xC3\n", "t.txt:2: Ungültiges UTF-8."},
      {".topic 1\n\xC3(\n", "t.txt:2: Ungültiges UTF-8."},
      {".topic 1\n" + std::string(70000, 'a') + "\n",
       "t.txt:2: Die Zeile ist länger als 65535 Zeichen."},
  };
  for (const Case& c : cases) {
    HelpCompileResult result = Compile(c.source);
    // Cut to 40 characters, or the case with 70000 letters would flood the output.
    ASSERT_FALSE(result.Ok()) << c.source.substr(0, 40);
    EXPECT_EQ(result.errors.front(), c.error) << c.source.substr(0, 40);
  }
}

TEST(HelpSource, ALongParagraphIsRefused) {
  std::string source = ".topic 1\n";
  // Each line is far below the limit, but 700 lines of 99 letters joined by 699 blanks make 69999
  // characters, so it is the paragraph that is refused.
  for (int i = 0; i < 700; ++i) source += std::string(99, 'a') + "\n";
  HelpCompileResult result = Compile(source);
  ASSERT_FALSE(result.Ok());
  EXPECT_NE(result.errors.front().find("länger als 65535 Zeichen"), std::string::npos);
}

}  // namespace
}  // namespace kavelo
