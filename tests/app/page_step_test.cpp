/*
 * Pins the page step, an eighth of the record count, at its rounding limits and at large counts.
 */
#include "app/page_step.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace kavelo {
namespace {

TEST(PageStep, RoundsAnEighthHalvesAwayFromZero) {
  struct Case {
    int32_t recCount;
    int32_t step;
  };
  // 20 / 8 = 2.5 gives 3, where rounding halves to even would give 2.
  const Case cases[] = {{0, 0},  {3, 0},  {4, 1},    {11, 1},  {12, 2},
                        {19, 2}, {20, 3}, {100, 13}, {-12, -2}};
  for (const Case& c : cases) EXPECT_EQ(PageStep(c.recCount), c.step) << c.recCount;
}

TEST(PageStep, StepsBeyondSixteenBitsStayExact) {
  EXPECT_EQ(PageStep(262'140), 32'768);
  EXPECT_EQ(PageStep(8'000'000), 1'000'000);
  // Adding 4 before dividing would overflow 32 bits here.
  EXPECT_EQ(PageStep(std::numeric_limits<int32_t>::max()), 268'435'456);
}

}  // namespace
}  // namespace kavelo
