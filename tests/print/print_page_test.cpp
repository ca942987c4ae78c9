// The page arithmetic of the printed lists: headers, lines per page, form feeds.

#include "print/print_page.h"

#include <gtest/gtest.h>

#include <string>

namespace kavelo {
namespace {

PageHeader Header() {
  return {"Liste", "22.12.2026", "Spalten"};
}

std::string Title(int page) {
  std::string nr = std::to_string(page);
  return "Liste" + std::string(52, ' ') + "22.12.2026  Seite " + std::string(5 - nr.size(), ' ') +
         nr + "\r\n";
}

std::string HeaderBytes(int page) {
  return Title(page) + "Spalten\r\n" + std::string(80, '-') + "\r\n";
}

// The bytes of count lines "Zn" on pages of linesPerPage.
std::string Printed(int linesPerPage, int count) {
  PrintPager pager(Header(), linesPerPage);
  std::string out;
  for (int i = 1; i <= count; ++i) pager.AppendLine(out, "Z" + std::to_string(i));
  pager.AppendEnd(out);
  return out;
}

TEST(PrintPager, ExactBytesOfTwoPages) {
  // Five lines a page: the header's three and two of the list.
  const std::string expected = HeaderBytes(1) + "Z1\r\nZ2\r\n\f" + HeaderBytes(2) + "Z3\r\n\f";
  EXPECT_EQ(Printed(5, 3), expected);
}

TEST(PrintPager, PagesAndFormFeeds) {
  struct Case {
    int linesPerPage;
    int lines;
    int pages;  // headers and form feeds alike
  };
  const Case cases[] = {
      {58, 0, 1},                  // no line: the first page's header all the same
      {58, 1, 1},    {58, 55, 1},  // 3 + 55 = 58: the page is full
      {58, 56, 2},   {58, 110, 2}, {58, 111, 3}, {4, 3, 3},  // one line below the header
      {1, 3, 3},     {3, 3, 3},  // too small for a line: one line a page
      {0, 1000, 1},              // endless paper
      {255, 253, 2},
  };
  for (const Case& c : cases) {
    const std::string out = Printed(c.linesPerPage, c.lines);
    int feeds = 0;
    int headers = 0;
    for (char ch : out) feeds += ch == '\f';
    for (std::size_t at = out.find("Spalten"); at != std::string::npos;
         at = out.find("Spalten", at + 1)) {
      ++headers;
    }
    EXPECT_EQ(feeds, c.pages) << c.linesPerPage << " / " << c.lines;
    EXPECT_EQ(headers, c.pages) << c.linesPerPage << " / " << c.lines;
    EXPECT_EQ(out.back(), '\f');
  }
}

TEST(PrintPager, EveryPageHoldsLinesPerPageLinesHeaderIncluded) {
  const std::string out = Printed(10, 30);
  std::size_t start = 0;
  for (std::size_t ff = out.find('\f'); ff != std::string::npos; ff = out.find('\f', start)) {
    const std::string page = out.substr(start, ff - start);
    int lines = 0;
    for (std::size_t at = page.find("\r\n"); at != std::string::npos;
         at = page.find("\r\n", at + 2)) {
      ++lines;
    }
    if (ff + 1 < out.size()) {
      EXPECT_EQ(lines, 10);  // every page but the last is full
    }
    start = ff + 1;
  }
  EXPECT_EQ(PrintPager::EffectiveLinesPerPage(0), 0);
}

TEST(PrintPager, PageCountsAndLineCuts) {
  PrintPager pager(Header(), 6);
  std::string out;
  EXPECT_EQ(pager.Page(), 0);
  pager.AppendLine(out, std::string(100, 'x') + "   ");
  EXPECT_EQ(pager.Page(), 1);
  EXPECT_EQ(pager.LinesOnPage(), 4);
  EXPECT_NE(out.find(std::string(80, 'x') + "\r\n"), std::string::npos);
  EXPECT_EQ(out.find(std::string(81, 'x')), std::string::npos);
  pager.AppendLine(out, "trailing   ");
  EXPECT_NE(out.find("trailing\r\n"), std::string::npos);
  pager.AppendLine(out, "voll");
  EXPECT_EQ(pager.LinesOnPage(), 0);  // the page is full and fed
  pager.AppendEnd(out);
  EXPECT_EQ(out.back(), '\f');
  EXPECT_EQ(out.find("\f\f"), std::string::npos);  // no empty page after a full one
  EXPECT_EQ(pager.TitleLine(123456).size(), 81u);  // a page number wider than its column grows
  EXPECT_EQ(PrintPager::EffectiveLinesPerPage(2), 4);
  EXPECT_EQ(PrintPager::EffectiveLinesPerPage(58), 58);
}

}  // namespace
}  // namespace kavelo
