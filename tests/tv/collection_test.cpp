/*
 * Checks how the collections place items, grow and refuse, using ints for the template and text
 * for the string collection. Each test builds its own collection from a starting limit and a
 * growth step, then watches the limit (room) apart from the count (items held). Bad positions must
 * raise out_of_range, an insert without room length_error.
 */
#include "tv/collection.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tv/string_collection.h"

namespace kavelo {
namespace {

TEST(CollectionTest, GrowsByItsStepAndKeepsInsertionOrder) {
  TCollection<int> items(2, 3);
  EXPECT_EQ(items.Limit(), 2);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(items.Insert(10 * i), i);
  // 2 -> 5 at the third item, 5 -> 8 at the sixth.
  EXPECT_EQ(items.Limit(), 8);
  EXPECT_EQ(items.Count(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(items.At(i), 10 * i);
}

TEST(CollectionTest, InsertRemoveAndSearchKeepTheOrderOfTheRest) {
  TCollection<int> items(4, 1);
  items.Insert(1);
  items.Insert(3);
  // 1, 3 becomes 1, 2, 3, then 0, 1, 2, 3; removing index 1 leaves 0, 2, 3.
  items.AtInsert(1, 2);
  items.AtInsert(0, 0);
  EXPECT_EQ(items.IndexOf(2), 2);
  items.AtRemove(1);
  ASSERT_EQ(items.Count(), 3);
  EXPECT_EQ(items.At(0), 0);
  EXPECT_EQ(items.At(1), 2);
  EXPECT_EQ(items.At(2), 3);
  EXPECT_EQ(items.IndexOf(1), -1);
  EXPECT_EQ(items.FirstThat([](const int& v) { return v > 1; }), 1);
  items.AtPut(0, 7);
  EXPECT_EQ(items.At(0), 7);
}

TEST(CollectionTest, RefusesBadIndexesAndGrowthItCannotMake) {
  TCollection<int> fixed(1, 0);
  fixed.Insert(1);
  EXPECT_THROW(fixed.Insert(2), std::length_error);
  EXPECT_EQ(fixed.Count(), 1);
  EXPECT_THROW(fixed.At(1), std::out_of_range);
  EXPECT_THROW(fixed.At(-1), std::out_of_range);
  EXPECT_THROW(fixed.AtRemove(1), std::out_of_range);
  // The collection is full too, so the expected out_of_range means the index is judged before the
  // room.
  EXPECT_THROW(fixed.AtInsert(2, 5), std::out_of_range);

  TCollection<int> big(kMaxCollectionSize + 10, 5);
  EXPECT_EQ(big.Limit(), kMaxCollectionSize);
  for (int i = 0; i < kMaxCollectionSize; ++i) big.Insert(i);
  EXPECT_THROW(big.Insert(0), std::length_error);
  EXPECT_EQ(big.Count(), kMaxCollectionSize);
}

TEST(CollectionTest, LimitNeverFallsBelowTheCount) {
  TCollection<int> items(0, 2);
  items.Insert(1);
  items.Insert(2);
  items.Insert(3);
  // The limit went 0, 2, 4 while three items came in; asking for 1 gives 3, as the items held stop
  // it.
  items.SetLimit(1);
  EXPECT_EQ(items.Limit(), 3);
  items.RemoveAll();
  EXPECT_EQ(items.Count(), 0);
  EXPECT_EQ(items.Limit(), 3);
}

TEST(StringCollectionTest, OwnsCopiesOfItsTexts) {
  TStringCollection lines(1, 3);
  std::string text = "Erste";
  lines.Insert(text);
  text[0] = 'X';
  lines.Insert("Zweite");
  EXPECT_EQ(lines.At(0), "Erste");
  EXPECT_EQ(lines.At(1), "Zweite");
  EXPECT_EQ(lines.Limit(), 4);
}

}  // namespace
}  // namespace kavelo
