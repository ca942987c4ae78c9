/*
 * Checks the conversion between UTF-8 and code page 437, both for _cp literals at compile time and
 * for strings at run time, and the fixed-capacity PStr.
 */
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
  // Control characters pass through unchanged.
  EXPECT_EQ("\x03zentriert\r"_cp, std::string_view("\x03zentriert\r"));
}

// A converted literal is a std::string wherever one is needed, without a wrapper.
TEST(Cp437, LiteralsGiveAStringWhereOneIsNeeded) {
  auto length = [](const std::string& text) { return text.size(); };
  EXPECT_EQ(length("Ä"_cp), 1u);
  const std::string name = "Größe"_cp;
  EXPECT_EQ(name,
            "Gr\x94\xE1"
            "e");
  const std::string nr = "7";
  EXPECT_EQ("Nr. "_cp + nr + " gelöscht"_cp, "Nr. 7 gel\x94scht");
  EXPECT_EQ(nr + "ü"_cp + 'x' + "ß"_cp + "!", "7\x81x\xE1!");
  EXPECT_EQ('<' + "Ä"_cp + "Ö"_cp, "<\x8E\x99");
  EXPECT_EQ(std::string("Übersicht"_cp),
            "\x9A"
            "bersicht");
  // A constexpr view works because the literal is already converted at compile time.
  constexpr std::string_view view = "Ende"_cp;
  EXPECT_EQ(view, "Ende");
}

TEST(Cp437, RoundTripsEveryByteThroughUtf8) {
  // The loop starts at 0x20, so control codes are not covered.
  for (int b = 0x20; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(one)), one) << b;
  }
  // The euro sign has no place in code page 437 and becomes a question mark.
  EXPECT_EQ(Utf8ToCp437("€"), "?");
}

TEST(PStr, CutsToCapacityAndKeepsItsSize) {
  PStr<5> s("123456789");
  EXPECT_EQ(s.View(), "12345");
  // 35 characters take 36 bytes, one more than the capacity.
  static_assert(sizeof(PStr<35>) == 36);
}

}  // namespace
}  // namespace kavelo
