#pragma once
// Coming back to a record kept before a routine moved a table: GO fails outside the table
// (at its end position, or on an empty table), so the return goes only to a record of it.

#include <cstdint>

namespace kavelo {

// Goes to recNo in the current area when it is one of its records (1..RecCount) and returns
// true; otherwise nothing moves and it returns false.
bool GoIfRecord(int32_t recNo);

}  // namespace kavelo
