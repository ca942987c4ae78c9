// The HTML page's escaping: every text of the catalogue (titles, performers, song titles,
// numbers) reaches the page as text, in elements and in attributes alike.

#include "tools/kavelo-db/html_page.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace kavelo {
namespace {

TEST(HtmlPage, EscapesTheFourCharactersThatMarkUp) {
  const struct {
    std::string text;
    std::string escaped;
  } cases[] = {
      {"plain", "plain"}, {"a<b", "a&lt;b"},          {"a>b", "a&gt;b"},
      {"a&b", "a&amp;b"}, {"\"q\"", "&quot;q&quot;"}, {"&lt;", "&amp;lt;"},
      {"it's", "it's"},   {"Käse", "Käse"},           {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlEscape(c.text), c.escaped) << c.text;
}

// A CD whose every text holds markup: the page shows the texts and holds no element of them.
TEST(HtmlPage, TextsOfTheCatalogueStayText) {
  ImportCd cd;
  cd.nr = "7\"";
  cd.titel = "<b>Fett</b> & \"Mehr\"";
  cd.interpret = "AC/DC <live>";
  cd.stil = "Rock & Roll";
  cd.songs = {{1, "Gast <i>", "Ja & <nein>", "3:00"}};
  std::string page = HtmlPageStart(1, 1);
  HtmlContents contents;
  contents.Add("AC/DC <LIVE>", cd.interpret, cd.nr, cd.titel, 1, &page);
  contents.Finish(&page);
  page += HtmlCdSection(cd, 1) + HtmlPageEnd();
  for (const char* markup : {"<b>", "</b>", "<live>", "<i>", "<nein>"}) {
    EXPECT_EQ(page.find(markup), std::string::npos) << markup;
  }
  for (const char* text :
       {"<h2>7&quot; &middot; &lt;b&gt;Fett&lt;/b&gt; &amp; &quot;Mehr&quot;</h2>",
        "data-nr=\"7&quot;\"", "<span class=\"interpret\">AC/DC &lt;live&gt;</span>",
        ">7&quot; &lt;b&gt;Fett&lt;/b&gt; &amp; &quot;Mehr&quot;</a>",
        "<dd>AC/DC &lt;live&gt;</dd>", "<dd>Rock &amp; Roll</dd>",
        "<td>Ja &amp; &lt;nein&gt;</td><td>Gast &lt;i&gt;</td>"}) {
    EXPECT_NE(page.find(text), std::string::npos) << text;
  }
  // Every & begins an entity; no attribute value holds a bare quote.
  EXPECT_FALSE(std::regex_search(page, std::regex("&(?!(amp|lt|gt|quot|middot);)")));
}

}  // namespace
}  // namespace kavelo
