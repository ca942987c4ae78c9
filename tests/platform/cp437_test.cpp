#include "platform/cp437.h"

#include <gtest/gtest.h>

#include "platform/pstr.h"

namespace kavelo {
namespace {

TEST(Cp437, LiteralsConvertAtCompileTime) {
  static_assert(Cp437<"Ändern">() == std::string_view("\x8E"
                                                      "ndern"));
  EXPECT_EQ("äöüß"_cp, std::string_view("\x84\x94\x81\xE1"));
  EXPECT_EQ("≡─│"_cp, std::string_view("\xF0\xC4\xB3"));
  EXPECT_EQ("\x03zentriert\r"_cp, std::string_view("\x03zentriert\r"));
}

TEST(Cp437, RoundTripsEveryByteThroughUtf8) {
  for (int b = 0x20; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(one)), one) << b;
  }
  EXPECT_EQ(Utf8ToCp437("€"), "?");
}

TEST(PStr, CutsToCapacityAndKeepsItsSize) {
  PStr<5> s("123456789");
  EXPECT_EQ(s.View(), "12345");
  static_assert(sizeof(PStr<35>) == 36);
}

}  // namespace
}  // namespace kavelo
