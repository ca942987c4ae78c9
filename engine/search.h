#pragma once
// Sequential search in the table of the current area.

#include <string>
#include <string_view>

namespace kavelo {

// Looks for text in field (1..number of fields; 0: any field) of the visible records, in
// record-number order, from the first record (fromTop) or from the record after the current
// one. The letters a-z match regardless of case; every other byte, umlauts and blanks
// included, must match exactly; the text may stand anywhere within the field. Found: the
// table stands on that record (as after GO) and the number of the field holding the text is
// returned. Not found, and for an empty or all-blank text: 0, and the table stays where it
// was. A field number outside the table is the engine error kErrBadArgument.
int Search(const std::string& text, int field, bool fromTop);

// Whether text occurs in field by the rule of Search (a-z regardless of case, every other
// byte exactly, anywhere within the field); false for an empty or all-blank text.
bool FieldContains(std::string_view field, const std::string& text);

}  // namespace kavelo
