#pragma once
// The step of PgUp, PgDn and the scroll-bar track: an eighth of the table.

#include <cstdint>

namespace kavelo {

// recCount / 8 rounded, halves away from zero (20 records: 3; 12: 2; 3: 0). Computed in 32
// bits, so that tables of more than 262,140 records still step by an eighth.
int32_t PageStep(int32_t recCount);

}  // namespace kavelo
