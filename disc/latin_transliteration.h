#pragma once
// Other scripts in Latin letters, with ICU's transforms: what an import does with the
// characters that code page 437 lacks before it looks for the nearest letter.
//
// ICU is called in the module of media_calls.h (a text of plain ASCII needs neither). The
// transforms are made once, at the first call; where ICU cannot make one (its data missing)
// or the module cannot be loaded, the text is handed back unchanged and the nearest-letter
// step alone decides.

#include <string>
#include <string_view>

namespace kavelo {

// utf8 in canonical composition (NFC): a letter and its combining accent become the one
// letter, so that "A" followed by U+0308 is the "Ä" that code page 437 has.
std::string ComposedUtf8(std::string_view utf8);

// The Latin form (UTF-8) of a run of characters (UTF-8) written in another script: ICU's
// "Any-Latin" (Cyrillic "Мумий" "Mumij", Greek "Αθήνα" "Athḗna", kana "カタカナ" "katakana",
// Han in Pinyin). The result may still hold accented letters and marks.
std::string LatinForm(std::string_view utf8);

// The plain ASCII form (UTF-8) of a Latin character (UTF-8) with ICU's "Latin-ASCII" ("ḗ"
// "e", "ʹ" "'"); empty when it has none that is all printable ASCII.
std::string AsciiForm(std::string_view utf8);

}  // namespace kavelo
