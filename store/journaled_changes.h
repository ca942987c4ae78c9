#pragma once
// The changes of the catalogue that take several writes to several tables, each carried out
// under the catalogue's journal (cd_journal.h): the journal is written before the first write
// and removed when every write is on the disk. Each change is made of steps that may be done
// again from any state the tables hold after a stop part way (CarryOut), so that the next
// start completes it (journal_roll_forward.h). Each works on the CD table (work area 1, CDNR
// controlling) whatever area is current and leaves the current area as it was; the CD table
// stands on the CD stored, or after a deletion or a reorganisation on the first record.

#include <cstdint>
#include <string>

#include "store/cd_journal.h"
#include "store/records.h"

namespace kavelo {

// Stores cd as a new CD whose number other CDs have and makes room for it towards the value
// of proposedNr (5 characters, the number the entry dialog proposed); its number leaves the
// pool. Returns the new CD's record number.
int32_t StoreNewCdMakingRoom(const CdRecord& cd, const std::string& proposedNr);

// Stores cd, changed from the number oldNr to another one, as record recNo. With makeRoom
// (the new number is in use) room is made for it from oldNr's side, its own songs going with
// it; otherwise every song of oldNr follows it. oldNr enters the pool, the new number leaves it.
void StoreCdWithNewNumber(int32_t recNo, const CdRecord& cd, const std::string& oldNr,
                          bool makeRoom);

// Deletes the CD at recNo: its record is marked deleted, which hides it from every walk and
// search, and its keys stay in the index files until the reorganisation packs the tables (so
// the cost is that of the CD's own records, not of the catalogue). When no other CD has its
// number, its songs are marked with it and the number enters the pool. The songs of a number
// that another CD shares stay, and so does the number. When no CD is left, both tables are
// packed (an empty catalogue holds no record).
void DeleteCdWithSongs(int32_t recNo);

// Does every step of the change in journal (already on the disk) that is not done yet, then
// removes the journal.
void CarryOut(Journal& journal);

}  // namespace kavelo
