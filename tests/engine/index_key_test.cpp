/*
 * These tests pin down the rules that turn a key or an index name into what the engine works with.
 * They cover byte order of keys, Soundex codes, options and path taken from a name, and the byte
 * complement behind descending keys. No table or file is opened.
 */
#include "engine/index_key.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/index_tree.h"

namespace kavelo {
namespace {

// Keys compare as memcmp orders their bytes (unsigned, the shorter first when it is the
// other's beginning), for every length and at every position of the first difference.
TEST(CompareKeys, OrdersAsMemcmp) {
  // memcmp promises only the sign of its result, while CompareKeys is held to exactly -1, 0 or 1.
  auto sign = [](int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); };
  for (std::size_t length = 0; length <= 20; ++length) {
    const std::string base(length, 'M');
    for (std::size_t at = 0; at < length; ++at) {
      // The bytes lie on both sides of 'M'; \x81 and \xff would sort below it if chars were
      // compared as signed.
      for (const char c : {'A', 'Z', '\x81', '\x00', '\xff'}) {
        std::string other = base;
        other[at] = c;
        const int expected = sign(std::memcmp(base.data(), other.data(), length));
        EXPECT_EQ(CompareKeys(base, other), expected) << length << " " << at << " " << int(c);
        EXPECT_EQ(CompareKeys(other, base), -expected) << length << " " << at;
      }
    }
    EXPECT_EQ(CompareKeys(base, base), 0);
    EXPECT_EQ(CompareKeys(base, base + "A"), -1);
    EXPECT_EQ(CompareKeys(base + "A", base), 1);
  }
}

// An h separates equal codes: in "Ashcraft" s and c both give 2, hence A226. Short results are
// filled with zeros, and a leading digit is kept as it stands.
TEST(Soundex, StandardCodes) {
  struct Case {
    const char* text;
    const char* code;
  } cases[] = {{"Robert", "R163"},
               {"Rupert", "R163"},
               {"Tymczak", "T522"},
               {"Pfister", "P236"},
               {"Ashcraft", "A226"},
               {"a", "A000"},
               {"", "0000"},
               {"1abc",
                "112"
                "0"}};
  for (const auto& c : cases) EXPECT_EQ(Soundex(c.text), c.code) << c.text;
}

TEST(IndexName, OptionsAndExtension) {
  IndexName n = ParseIndexName("cdnr nocache  ");
  EXPECT_TRUE(n.noCache);
  EXPECT_FALSE(n.soundex);
  ASSERT_GE(n.path.size(), 9u);
  EXPECT_EQ(n.path.substr(n.path.size() - 9), "/CDNR.IND");
  EXPECT_TRUE(ParseIndexName("x.idx DESCENDING").descending);
  EXPECT_EQ(ParseIndexName("   ").path, "");
}

TEST(TransformKey, DescendingComplementsEveryByte) {
  // The length is explicit because the key begins with a zero byte, which would end a C string at
  // once.
  EXPECT_EQ(TransformKey(std::string("\x00\x41", 2), false, true), std::string("\xFF\xBE", 2));
}

}  // namespace
}  // namespace kavelo
