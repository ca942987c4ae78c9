#pragma once
// Where the current record stands in the table, as one of eight steps for the record window's
// scroll bar.

#include <cstdint>

namespace kavelo {

inline constexpr int kScrollSteps = 8;

// 0..7 for the current record of the current area: 0 at the first record, 7 at the last.
// Taken from the record number against the record count, (RecNo - 1) * 7 / (RecCount - 1),
// so it costs nothing however large the table is: no index is walked for the record's rank.
// Record order is the number order after a reorganisation and for CDs entered in number
// order, the order the record window shows; in other orders the step is an approximation.
// While the area has a filter, the first record it shows gives 0 and the last one 7 (found by
// one SKIP each way, after which the table is back on the current record), the others 1..6.
// An empty table gives 0, the end position 7.
uint8_t ScrollPosOfCurrentRecord();

}  // namespace kavelo
