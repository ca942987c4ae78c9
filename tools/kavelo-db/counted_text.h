#pragma once
// Counts in the tool's messages, in the singular where the count is one.

#include <string>
#include <string_view>

namespace kavelo {

// count and the word: singular for one ("1 Befund", "3 Befunde").
std::string Counted(long count, std::string_view singular, std::string_view plural);

// "1 CD mit 1 Titel", "2 CDs mit 5 Titeln".
std::string CdsWithSongs(long cds, long songs);

// "Nummer 6" for one number, "Nummern 6 bis 9" for a range.
std::string NumberRange(long first, long last);

}  // namespace kavelo
