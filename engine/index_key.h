#pragma once
// Index names and keys: the name text of Set_Index_To / Index_On with its option words, and
// the key transformation of the options SOUNDEX and DESCENDING.

#include <string>
#include <string_view>

#include "engine/index_hooks.h"

namespace kavelo {

struct IndexName {
  std::string name;  // the name as given: upper-cased, option words taken out, trimmed
  std::string path;  // full path with the extension IND when the name had none
  bool noCache = false;
  bool soundex = false;
  bool descending = false;
};

// Parses a name text such as "cdnr nocache": trailing blanks removed, upper-cased, the words
// " NOCACHE", " SOUNDEX" and " DESCENDING" taken out, the rest trimmed, given the extension
// "IND" when it has none and expanded to a full path against the current folder. An empty
// name (after trimming) gives an empty path.
IndexName ParseIndexName(const std::string& nameText);

// The Soundex code of text: exactly 4 characters (letter a-z folded to upper case; first
// character kept, digits of the standard table, zeros padded).
std::string Soundex(const std::string& text);

// Applies the key options to a key text: Soundex, or every byte complemented (255 - byte)
// for descending order, or the text unchanged.
std::string TransformKey(const std::string& text, bool soundex, bool descending);
// The same into room.bytes (text may lie there already): a key of the program's options
// allocates nothing.
std::string_view TransformKeyInto(std::string_view text, bool soundex, bool descending,
                                  KeyText& room);

}  // namespace kavelo
