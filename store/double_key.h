#pragma once
// When two CDs are the same CD stored twice: their titles and their performers are the same
// once folded. The folding ignores case (A-Z, and the accented letters code page 437 has in
// both cases: Ä ä, Ç ç, É é, ...), reads the umlauts and ß as ae, oe, ue and ss, makes every
// run of blanks one blank and drops those around the text, and drops a leading article
// "The", "Die" or "Der" (followed by a blank).

#include <string>
#include <string_view>

namespace kavelo {

// The folded form of a code page 437 text (upper case).
std::string FoldForDoubles(std::string_view cp437);
// The same written into *out, which is cleared first (a pass over many texts reuses one
// string).
void FoldForDoublesInto(std::string_view cp437, std::string* out);
// The last letter of FoldForDoubles(cp437), found from the text's last byte that is not a
// blank, without folding the rest; 0 for a text of blanks. A pass can pass over a text that
// cannot fold into the one looked for at the cost of a glance at its end.
char LastFoldedLetter(std::string_view cp437);

// The key under which a CD of titel and interpret (code page 437, padded or not) stands
// among its doubles; empty for a CD without a title, which is nobody's double.
std::string DoubleKey(std::string_view titel, std::string_view interpret);

// The same key written into *key, which is cleared first: a pass over many CDs reuses one
// string and allocates nothing once it has grown. False (and *key empty) for a CD without a
// title.
bool DoubleKeyInto(std::string_view titel, std::string_view interpret, std::string* key);

}  // namespace kavelo
