// The buffers between two threads: the consumer gets them in the order they were handed over,
// the producer waits while all are on the other side, and Stop wakes a side that waits.

#include "tools/kavelo-db/hand_over.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace kavelo {
namespace {

TEST(HandOver, BuffersArriveInOrderAndComeBack) {
  HandOver handOver(2, 16);
  std::vector<int> seen;
  std::thread consumer([&] {
    while (HandOver::Buffer* buffer = handOver.TakeFull()) {
      seen.push_back(buffer->data[0]);
      const bool last = buffer->last;
      handOver.GiveBack(buffer);
      if (last) break;
    }
  });
  // Ten buffers through two: the producer waits for each to come back.
  for (int i = 0; i < 10; ++i) {
    HandOver::Buffer* buffer = handOver.TakeFree();
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->used, 0u);
    buffer->data[0] = static_cast<char>(i);
    buffer->used = 1;
    buffer->last = i == 9;
    handOver.HandFull(buffer);
  }
  consumer.join();
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(HandOver, StopWakesBothSides) {
  HandOver handOver(1, 16);
  std::thread consumer([&] { EXPECT_EQ(handOver.TakeFull(), nullptr); });
  HandOver::Buffer* only = handOver.TakeFree();
  ASSERT_NE(only, nullptr);
  std::thread producer([&] { EXPECT_EQ(handOver.TakeFree(), nullptr); });
  handOver.Stop();
  consumer.join();
  producer.join();
  EXPECT_EQ(handOver.TakeFull(), nullptr);
}

}  // namespace
}  // namespace kavelo
