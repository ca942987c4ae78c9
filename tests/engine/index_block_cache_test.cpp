// The block pool made smaller and larger while blocks are in it (IndexBlockCache::Resize).

#include "engine/index_block_cache.h"

#include <gtest/gtest.h>

namespace kavelo {
namespace {

constexpr std::size_t kBlock = 200;

TEST(IndexBlockCacheResize, ASmallerPoolKeepsTheMostRecentBlocksAndFreesTheRest) {
  IndexBlockCache pool;
  pool.Configure(4 * kBlock, kBlock);
  const uint32_t owner = pool.NewOwner();
  for (int64_t b = 0; b < 4; ++b) pool.Insert(owner, b)->valid = kBlock;
  pool.Find(owner, 0);  // 0 is now the most recent, 1 the least
  const uint64_t generation = pool.Generation();
  pool.Resize(2 * kBlock);
  EXPECT_NE(pool.Generation(), generation);
  EXPECT_EQ(pool.Bytes(), 2 * kBlock);
  EXPECT_EQ(pool.BlocksAllocated(), 2u);
  for (auto [block, kept] : {std::pair{0, true}, {1, false}, {2, false}, {3, true}}) {
    EXPECT_EQ(pool.Find(owner, block) != nullptr, kept) << block;
  }
  pool.Insert(owner, 4);  // 3 was found last: 0 leaves
  EXPECT_EQ(pool.Find(owner, 0), nullptr);
  EXPECT_EQ(pool.BlocksAllocated(), 2u);
  pool.Drop(owner, 4);
  EXPECT_EQ(pool.BlocksAllocated(), 2u);  // kept for the next block
  pool.Resize(4 * kBlock);
  for (int64_t b = 5; b < 8; ++b) pool.Insert(owner, b);
  EXPECT_NE(pool.Find(owner, 3), nullptr);
  EXPECT_EQ(pool.BlocksAllocated(), 4u);
}

}  // namespace
}  // namespace kavelo
