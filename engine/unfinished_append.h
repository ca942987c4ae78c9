#pragma once
// What USE does with bytes that a table's file holds past the records its header counts.
// The records of an append reach the disk before the header that counts them, so a stop in
// between leaves them there; but so does damage (a count written low by another tool, bytes
// added to the file), and dropping those would lose the user's records. So only what the
// engine can prove to be an unfinished append is dropped:
//   - less than one record past the count: an append cut while its record was written;
//   - records past the count of a table whose upkeep marker (upkeep_marker.h) is present: a
//     change of the table was cut short, and every append that does not go through at once
//     holds the marker (an Append going through at once, a write group).
// A write group cut short in its commit has its records counted before the tables are opened
// (commit_file.h), so they are counted by then. The drop is written only when tables may be
// written (not Settings().readOnly) and says so in one notice line; a reading opening leaves
// the file as it is, since nothing reads past the count. Anything else past the count is
// damage: the engine error kErrBadTable with CountDamageText, and the file stays unchanged,
// unless Settings().openPastCount lets a check open the table to report it.

#include <string>
#include <vector>

#include "engine/dbf_table.h"

namespace kavelo {

// Settles the tail of table as above (tag: the operation's name for an error).
void SettleTail(DbfTable& table, const std::string& tag);

// The notices of tails dropped since the last call (code page 437, one line each), taken out.
std::vector<std::string> TakeOpenNotices();

}  // namespace kavelo
