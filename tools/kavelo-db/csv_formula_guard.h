#pragma once
// A spreadsheet takes a cell that begins with "=", "+", "-" or "@" (and, in some of them, a
// tab or a carriage return) for a formula and runs it when the file is opened. The catalogue
// CSV puts an apostrophe in front of such a cell, as spreadsheet makers advise; the
// spreadsheet shows the text and hides the apostrophe. Reading the CSV back removes exactly
// that apostrophe, so that writing, reading and writing again gives the same bytes.
//
// The rule is a one-to-one mapping of texts: a text made of k apostrophes (k >= 0) and then
// a formula character is written with k + 1 apostrophes; every other text as it is. Reading
// removes one apostrophe from a cell made of k + 1 apostrophes and a formula character, and
// leaves every other cell as it is (a cell "'Hallo" keeps its apostrophe).

#include <string>
#include <string_view>

namespace kavelo {

// Whether the rule above puts an apostrophe in front of text.
bool NeedsFormulaGuard(std::string_view text);

// The cell as written: text, with an apostrophe in front when the rule above asks for one.
std::string GuardedCell(std::string_view text);

// The text of a cell read back: one apostrophe removed where GuardedCell added it.
std::string UnguardedCell(std::string_view cell);

}  // namespace kavelo
