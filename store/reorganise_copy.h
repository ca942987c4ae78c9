#pragma once
// The sorted copy of the reorganisation: a table's records in the order of its controlling
// index, written into a new table, in memory that does not grow with the table.

#include <cstddef>
#include <string>

namespace kavelo {

// The bytes of records taken from the index at a time.
inline constexpr std::size_t kSortedCopySegmentBytes = 4u << 20;

// Writes the new table name (extension DBF added when it has none) with the structure of
// area's table, holding the records of that table that the deletion mark does not hide, in
// the order of the controlling index (slot 1), whatever filter the area has; a file of that
// name is replaced. The order is taken from the index one segment (segmentBytes of records) at
// a time, and each segment is filled by one pass through the table in record order, so that
// a table whose records lie far from their order is read in long runs instead of one record
// at a time. Afterwards the area stands on its first visible record (GoTop). Needs an open table
// with a controlling index; errors are engine errors (kErrTableInUse when name is a table open in
// some area, the I/O errors of reading and writing).
void SortedCopy(int area, const std::string& name,
                std::size_t segmentBytes = kSortedCopySegmentBytes);

}  // namespace kavelo
