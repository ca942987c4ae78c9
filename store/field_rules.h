#pragma once
// Which texts the program accepts in the catalogue's fields of playing times and years, so
// that an import stores nothing the song dialog would refuse and the check can point at
// what is stored otherwise. A blank field is always accepted: it means "not known".

#include <string_view>

namespace kavelo {

// A song's Dauer: m:ss or mm:ss with seconds below 60 (blanks around it ignored).
bool SongDurationAccepted(std::string_view text);

// A CD's "Dauer ges.": minutes, ":", two digits of seconds below 60, in the 7 characters of
// the field, the form the sum of the songs is written in ("74:05", "123:40").
bool CdDurationAccepted(std::string_view text);

// A CD's Jahr: four digits.
bool YearAccepted(std::string_view text);

}  // namespace kavelo
