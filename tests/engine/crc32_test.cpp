/*
 * Compares the checksum of nine ASCII digits with its published check value and expects zero for
 * an empty range.
 */
#include "engine/crc32.h"

#include <gtest/gtest.h>

#include <string>

namespace kavelo {
namespace {

TEST(Crc32Test, GivesTheCheckValueOfTheIeeePolynomial) {
  const std::string text = "123456789";
  EXPECT_EQ(Crc32(reinterpret_cast<const uint8_t*>(text.data()), text.size()), 0xCBF43926u);
  EXPECT_EQ(Crc32(nullptr, 0), 0u);
}

}  // namespace
}  // namespace kavelo
