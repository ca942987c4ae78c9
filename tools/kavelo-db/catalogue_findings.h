#pragma once
// The check of the catalogue itself, beside that of the index files: playing times and years
// the program would refuse (store/field_rules.h), two CDs with one number, songs whose CdNr
// no CD has, CDs whose AnzahlTitel differs from the songs stored for their number, and CDs
// that are likely one CD stored twice (the same title and performer, store/double_key.h).
// Reads the tables record by record (records carrying the deletion mark are passed over) and
// says each finding on standard output as "Katalog: ..." (at most kFindingsShown of each kind,
// then how many more). They are what the user may want to put right in the program, not
// faults of the files: the check's exit code stays that of the index files.

#include <cstddef>

namespace kavelo {

inline constexpr std::size_t kFindingsShown = 20;

// The catalogue is open. Returns the number of findings.
std::size_t CheckCatalogue();

}  // namespace kavelo
