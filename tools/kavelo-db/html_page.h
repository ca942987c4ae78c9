#pragma once
// The catalogue as one self-contained HTML page (UTF-8, its style sheet and its few lines of
// script inside, no outside files): a search box that hides, as one types, the CDs and the
// entries of the contents that do not hold the text; a table of contents by performer (the
// CD's performer, and on a compilation each performer of its songs too) linking to each CD;
// then the CDs in number order, each a section with its fields and a table of its songs;
// printable (the print style leaves out the search box, keeps a CD on one page where it fits
// and shows the links as plain text).
//
// Each CD's section is <section class="cd" id="cd-R" data-nr="N"> (R its record number, N
// its number), so that the page can be checked from its DOM.

#include <string>
#include <string_view>
#include <vector>

#include "disc/import_cd.h"

namespace kavelo {

// One entry of the table of contents.
struct PageEntry {
  std::string sortKey;  // the performer as the performer index sorts it
  std::string interpret;
  std::string nr;
  std::string titel;
  int32_t recNo = 0;
  std::size_t position = 0;  // set here: where it came in
};

// Text with &, <, >, " escaped.
std::string HtmlEscape(std::string_view text);

// The page up to the first CD: head, title, counts, the search box and the table of contents
// (entries in any order, a CD under several performers; sorted here by performer, then
// number).
std::string HtmlPageStart(std::vector<PageEntry> entries, std::size_t cdCount,
                          std::size_t songCount);
// The section of one CD.
std::string HtmlCdSection(const ImportCd& cd, int32_t recNo);
// The end of the page.
std::string HtmlPageEnd();

}  // namespace kavelo
