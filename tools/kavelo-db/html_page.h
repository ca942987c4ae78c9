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

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "disc/import_cd.h"

namespace kavelo {

// Text with &, <, >, " escaped.
std::string HtmlEscape(std::string_view text);

// The page up to the first entry of the table of contents: head, title, counts, the search
// box and the contents' heading.
std::string HtmlPageStart(std::size_t cdCount, std::size_t songCount);

// The table of contents, made from its entries in their order: by performer (sortKey, the
// performer as the performer index sorts it, in any fixed encoding), and under one performer
// as the CDs come. The entries of one sortKey make one line, named by the first one's
// performer ("(ohne Interpret)" for none).
class HtmlContents {
 public:
  // Appends the entry of the CD of record recNo to out.
  void Add(std::string_view sortKey, std::string_view interpret, std::string_view nr,
           std::string_view titel, int32_t recNo, std::string* out);
  // Appends the end of the contents (after the last entry, or with none) up to the first CD.
  void Finish(std::string* out);

 private:
  std::string lastKey_;
  bool inLine_ = false;
};

// The section of one CD.
std::string HtmlCdSection(const ImportCd& cd, int32_t recNo);
// The end of the page.
std::string HtmlPageEnd();

}  // namespace kavelo
