/*
 * Turns list lines into pages of printer bytes, appended to a string the caller owns. AppendLine
 * opens a page when none is being filled and closes it when it is full; AppendEnd closes the last
 * one. The methods agree through linesOnPage_, where 0 means that no page is open.
 */
#include "print/print_page.h"

#include <algorithm>

#include "engine/text_routines.h"
#include "platform/short_copy.h"

namespace kavelo {

namespace {

constexpr int kPageNumberWidth = 5;
constexpr std::string_view kPageWord = "  Seite ";
constexpr int kDateWidth = 10;
// What the date, page word and number leave over: 80 - 10 - 8 - 5 = 57.
constexpr int kNameWidth =
    kPageWidth - kDateWidth - static_cast<int>(kPageWord.size()) - kPageNumberWidth;
constexpr char kRule = '-';

// text cut to width, blank-padded to it.
std::string Column(std::string_view text, int width) {
  std::string out(text.substr(0, static_cast<std::size_t>(width)));
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

}  // namespace

PrintPager::PrintPager(PageHeader header, int linesPerPage)
    : header_(std::move(header)), linesPerPage_(EffectiveLinesPerPage(linesPerPage)) {}

int PrintPager::EffectiveLinesPerPage(int linesPerPage) {
  if (linesPerPage <= 0) return 0;
  // At least 4. A length of 2 would make LinesOnFreshPage give 2 - 3 = -1, which means endless
  // paper.
  return std::max(linesPerPage, kHeaderLines + 1);
}

std::string PrintPager::TitleLine(int page) const {
  return Column(header_.listName, kNameWidth) + Column(header_.date, kDateWidth) +
         std::string(kPageWord) + NumToStr(page, kPageNumberWidth);
}

void PrintPager::AppendText(std::string& out, std::string_view text) {
  // Cut first, then stripped of blanks, so a blank line sends only its line end.
  std::size_t n = std::min<std::size_t>(text.size(), kPageWidth);
  while (n > 0 && text[n - 1] == ' ') --n;
  // The room first, then the bytes: an append of a length known to be short would become a
  // slow string move.
  const std::size_t at = out.size();
  out.resize(at + n + kLineEnd.size());
  // out.data() is asked for after the resize, which may move the bytes.
  CopyShort(out.data() + at, text.data(), n);
  CopyShort(out.data() + at + n, kLineEnd.data(), kLineEnd.size());
}

void PrintPager::BeginPage(std::string& out) {
  ++page_;
  AppendText(out, TitleLine(page_));
  AppendText(out, header_.columns);
  out.append(static_cast<std::size_t>(kPageWidth), kRule);
  out.append(kLineEnd);
  linesOnPage_ = kHeaderLines;
}

void PrintPager::AppendLine(std::string& out, std::string_view line) {
  if (linesOnPage_ == 0) BeginPage(out);
  AppendText(out, line);
  ++linesOnPage_;
  // With 60 lines a page starts at 3 after its header, and the 57th list line brings it to 60 and
  // ends it.
  if (linesPerPage_ > 0 && linesOnPage_ >= linesPerPage_) {
    out += kFormFeed;
    linesOnPage_ = 0;
  }
}

int PrintPager::LinesOnFreshPage() const {
  return linesPerPage_ == 0 ? -1 : linesPerPage_ - kHeaderLines;
}

int PrintPager::LinesLeft() const {
  if (linesPerPage_ == 0) return -1;
  return linesOnPage_ == 0 ? LinesOnFreshPage() : linesPerPage_ - linesOnPage_;
}

void PrintPager::BreakPage(std::string& out) {
  if (linesOnPage_ == 0) return;
  out += kFormFeed;
  linesOnPage_ = 0;
}

void PrintPager::AppendEnd(std::string& out) {
  if (ended_) return;
  ended_ = true;
  // Only a list without lines gets here with page_ at 0. When the last line filled its page,
  // linesOnPage_ is 0 and no second form feed follows.
  if (page_ == 0) BeginPage(out);
  if (linesOnPage_ > 0) out += kFormFeed;
  linesOnPage_ = 0;
}

}  // namespace kavelo
