#include "engine/index_key.h"

#include <gtest/gtest.h>

namespace kavelo {
namespace {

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
  EXPECT_EQ(TransformKey(std::string("\x00\x41", 2), false, true), std::string("\xFF\xBE", 2));
}

}  // namespace
}  // namespace kavelo
