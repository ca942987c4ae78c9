#pragma once
// The check of the catalogue itself, beside that of the index files: two CDs with one
// number, songs whose CdNr no CD has, and CDs whose AnzahlTitel differs from the songs stored
// for their number. Reads the tables record by record (records carrying the deletion mark are
// passed over) and says each finding on standard error as "Katalog: ..." (at most
// kFindingsShown of each kind, then how many more).

#include <cstddef>

namespace kavelo {

inline constexpr std::size_t kFindingsShown = 20;

// The catalogue is open. Returns the number of findings.
std::size_t CheckCatalogue();

}  // namespace kavelo
