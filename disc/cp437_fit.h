#pragma once
// Imported texts into the tables: UTF-8 to code page 437 and cut to the field's width.
//
// The text is first composed (a letter and its combining accent become one character). A
// character that code page 437 has is kept. A run of characters it lacks is written in Latin
// letters first (latin_transliteration.h: Cyrillic, Greek, Hebrew, Arabic, kana, Han, ...:
// "Мумий Тролль" "Mumij Troll'"); of that, what code page 437 has is kept, the rest becomes
// the nearest letter (the letters of Latin-1 and Latin Extended-A without their accent:
// Ã→A, ł→l, Š→S, Ő→O; typographic quotes and dashes their plain forms), else its plain ASCII
// form, else "?". A tab becomes a blank. Each character of the text that was not kept as it
// was is counted.

#include <string>
#include <string_view>
#include <vector>

namespace kavelo {

// What fitting the texts of an import changed, for the tool's warnings.
struct FitNotes {
  int replaced = 0;               // characters that became another one or "?"
  std::vector<std::string> cuts;  // one line (code page 437) per text cut to its width
  // One line (code page 437) per playing time or year the program would refuse, left empty.
  std::vector<std::string> emptied;
};

// The code page 437 form of utf8 as above; adds the characters replaced to *replaced.
std::string ToCp437(std::string_view utf8, int* replaced);

// The code page 437 form of utf8 without surrounding blanks, cut to width characters; a cut
// adds a line naming label (code page 437) and the text to notes->cuts.
std::string FitField(std::string_view utf8, std::size_t width, std::string_view label,
                     FitNotes* notes);

}  // namespace kavelo
