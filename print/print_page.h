#pragma once
// The pages of a printed list, as bytes for the printer (code page 437, lines ended by
// carriage return and line feed, pages by a form feed):
//
//   line 1   the list's name (cut to 57 columns), the date (DD.MM.YYYY) from column 58, and
//            "  Seite " with the page number right-aligned in 5 columns: 80 columns
//   line 2   the column headings
//   line 3   a rule of 80 "-"
//   4..L     the list's lines, each cut to 80 columns (trailing blanks are not sent)
//   "\f"     after the L-th line of a page, and after the last line of the list
//
// L is LinesPerPage, the header's three lines included. 0 means endless paper: the header
// once at the top, no page breaks, one form feed after the last line. A value of 1 to 3
// leaves no room below the header, so such a page takes the header and one line. A list
// without lines still prints its first page's header, so the user sees that nothing matched.

#include <cstdint>
#include <string>
#include <string_view>

namespace kavelo {

inline constexpr int kPageWidth = 80;
inline constexpr int kHeaderLines = 3;
inline constexpr char kFormFeed = '\f';
inline constexpr std::string_view kLineEnd = "\r\n";

struct PageHeader {
  std::string listName;  // code page 437
  std::string date;      // "DD.MM.YYYY"
  std::string columns;   // the column headings
};

class PrintPager {
 public:
  PrintPager(PageHeader header, int linesPerPage);

  // The lines a page holds, the header's included; 0 for endless paper.
  static int EffectiveLinesPerPage(int linesPerPage);

  // Appends to out the bytes of one line of the list: the page header first when the line
  // opens a page, the form feed after it when it fills the page.
  void AppendLine(std::string& out, std::string_view line);
  // Appends what ends the list: the form feed of the last page (its header first when the
  // list had no line at all); nothing when the last line filled its page.
  void AppendEnd(std::string& out);

  // Lines of the list that still fit on the page being filled (a page not begun yet counts
  // as a fresh one); -1 for endless paper.
  int LinesLeft() const;
  // Lines of the list a fresh page holds; -1 for endless paper.
  int LinesOnFreshPage() const;
  // Ends the page being filled with its form feed, so that the next line opens a page;
  // nothing when no page is being filled.
  void BreakPage(std::string& out);

  // The page being printed (1 from the first line on, 0 before).
  int Page() const { return page_; }
  // Lines of the current page written so far, its header included (0 when the page has not
  // begun).
  int LinesOnPage() const { return linesOnPage_; }

  // The header's first line for page.
  std::string TitleLine(int page) const;

 private:
  void BeginPage(std::string& out);
  static void AppendText(std::string& out, std::string_view text);

  PageHeader header_;
  int linesPerPage_;
  int page_ = 0;
  int linesOnPage_ = 0;
  bool ended_ = false;
};

}  // namespace kavelo
