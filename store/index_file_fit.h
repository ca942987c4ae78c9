#pragma once
// Whether an index file on disk can be opened for its table as it stands, judged from its
// header and its size alone (nothing is walked, so the cost does not grow with the file).
// An index file holds nothing that its table does not, so at start the program builds a file
// that does not fit afresh instead of stopping: after a kill between the write of a table's
// header and the write of an index header the index counts one record less than the table,
// and a kill during the write of a new node leaves the file cut inside a node.

#include <cstdint>
#include <string>

namespace kavelo {

// True when fileName holds an IND header with the signature, the key length keyLength and
// the record count recCount, first and last record numbers within 1..recCount (both 0 for an
// empty table), and a size that is a whole number of nodes including the root. A missing
// file fits (it is built as a missing file is).
bool IndexFileFits(const std::string& fileName, int keyLength, int32_t recCount);

}  // namespace kavelo
