#pragma once
// The pool of free CD numbers: CDGAD.DBF in work area 3, ordered by CDGADNR (ascending
// GadNr). A number enters when a CD gives it up and leaves when a CD takes it.
//
// The first record in GadNr order also carries the display settings (display_settings.h).
// When the program stored them itself, that first record is a settings record whose GadNr is
// blank: blanks sort before every right-aligned number, so it stays first, and the pool
// operations pass over it — it is never a free number, never found by a number and never
// removed.
//
// Every operation looks numbers up in the CD table (work area 1, controlling order CDNR) and
// leaves the current work area as it was. Numbers are 5 characters, right-aligned like Nr.

#include <cstdint>
#include <string>

namespace kavelo {

// The smallest pooled number (all 5 characters), or "0" when the pool holds none.
std::string PoolFirst();

// Adds nr to the pool unless it is already pooled or its value is larger than the number of
// CDs at this moment (or it is blank). The new record's other fields are written as the
// buffer of area 3 holds them after the failed search.
void PoolAdd(const std::string& nr);

// Takes nr (cut to 5 characters) out of the pool and packs the pool table; nothing when it
// is not pooled or blank.
void PoolRemove(const std::string& nr);

// The smallest pooled number that no CD uses, or "0" (also for an empty CD table, which
// leaves the pool untouched). Pooled numbers that a CD uses are removed from the pool on
// the way. Afterwards the CD table stands on record backTo (the caller gives the current CD's
// record number, a record of the table).
std::string NextFreeNumber(int32_t backTo);

}  // namespace kavelo
