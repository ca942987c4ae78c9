/*
 * Gets an eighth of the record count by integer arithmetic alone.
 */
#include "app/page_step.h"

namespace kavelo {

namespace {

constexpr int64_t kPagesPerTable = 8;

}  // namespace

int32_t PageStep(int32_t recCount) {
  int64_t count = recCount;
  int64_t half = kPagesPerTable / 2;
  // Division truncates toward zero, so half the divisor is added first: 3 gives 7 / 8 = 0, 4 gives
  // 8 / 8 = 1.
  int64_t step = count >= 0 ? (count + half) / kPagesPerTable : (count - half) / kPagesPerTable;
  return static_cast<int32_t>(step);
}

}  // namespace kavelo
