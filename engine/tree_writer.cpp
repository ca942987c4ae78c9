/*
 * Turns sorted pairs into numbered tree nodes, either from a stream read once in order or from
 * pairs fetched by position. Write tries the stream first and falls back to positions when equal
 * keys would put the wrong pair at a root. Both ways split a range until FitsBlock accepts it,
 * then PlaceBlock builds that subtree in memory. They share counter_, which hands out node
 * numbers, so the order of its increments fixes the file's layout.
 */
#include "engine/tree_writer.h"

#include <cstring>

#include "engine/ind_format.h"
#include "engine/sort_pair.h"

namespace kavelo {

namespace {

// The middle position of lo..hi moved back to the first pair with the same key. keyAt gives
// the pair at a position (valid until its next call). Equal keys lie together, so the first
// of them is found by halving.
template <typename KeyAt>
int32_t MiddleOf(int32_t lo, int32_t hi, int keyLength, KeyAt keyAt) {
  int32_t mid = lo + (hi - lo) / 2;
  if (mid == lo) return mid;
  char key[ind::kMaxKeyLength];
  // The key is copied because the next keyAt call may invalidate the pointer.
  std::memcpy(key, keyAt(mid), static_cast<std::size_t>(keyLength));
  if (!sortpair::SameKey(keyAt(mid - 1), key, keyLength)) return mid;
  int32_t from = lo;
  // With keys A B B B C at 1..5, mid is 3 and its neighbour is equal; halving 1..2 rejects the A
  // at 1 and returns 2.
  int32_t to = mid - 1;  // the first equal key lies in from..to
  while (from < to) {
    int32_t m = from + (to - from) / 2;
    if (sortpair::SameKey(keyAt(m), key, keyLength)) {
      to = m;
    } else {
      from = m + 1;
    }
  }
  return from;
}

}  // namespace

TreeWriter::TreeWriter(SortedPairs& pairs, IndexFileWriter& out, int keyLength, char* buffer,
                       std::size_t bufferBytes, std::function<void()> onNode)
    : pairs_(pairs),
      out_(out),
      keyLength_(keyLength),
      pairSize_(static_cast<std::size_t>(sortpair::PairSize(keyLength))),
      nodeSize_(static_cast<std::size_t>(ind::NodeSize(keyLength))),
      buffer_(buffer),
      bufferNodes_(bufferBytes / nodeSize_),
      onNode_(std::move(onNode)) {}

void TreeWriter::Write() {
  if (pairs_.Streamed()) {
    counter_ = 1;
    if (PlaceStreamed(1, pairs_.Count(), 1, 0)) return;
    // The second placing makes the same nodes again from number 1, so onNode stays silent until it
    // passes the count already reported.
    reported_ = made_;
    made_ = 0;
    pairs_.StopStreaming();
  }
  counter_ = 1;
  PlaceLarge(1, pairs_.Count(), 1, 0);
}

void TreeWriter::MakeNode(char* out, const char* pair, int32_t position, int32_t n, int32_t right,
                          int32_t left, int32_t parent) {
  int32_t recNo = sortpair::RecNoOf(pair, keyLength_);
  ind::EncodeNodeFields(out, recNo, n, right, left, parent, pair, keyLength_);
  if (position == 1) firstRecNo_ = recNo;
  if (position == pairs_.Count()) lastRecNo_ = recNo;
  if (++made_ > reported_ && onNode_) onNode_();
}

bool TreeWriter::FitsBlock(int32_t lo, int32_t hi) const {
  auto size = static_cast<std::size_t>(hi - lo + 1);
  // The root is held outside the buffer, so only size - 1 nodes need room there; a single pair
  // needs none.
  return size - 1 <= bufferNodes_ && size <= static_cast<std::size_t>(pairs_.RangeCapacity());
}

void TreeWriter::PlaceBlock(const char* pairs, int32_t lo, int32_t hi, int32_t n, int32_t parent) {
  char root[ind::kMaxKeyLength + ind::kNodeFixedBytes];
  // Numbers below this subtree start at counter_ + 1, and n was handed out earlier, so n <=
  // blockBase singles out the root in PlaceInBlock.
  int32_t blockBase = counter_;
  PlaceInBlock(pairs, lo, lo, hi, n, parent, root, blockBase);
  out_.WriteNodes(n, root, 1);
  out_.WriteNodes(blockBase + 1, buffer_, static_cast<std::size_t>(hi - lo));
}

void TreeWriter::PlaceLarge(int32_t lo, int32_t hi, int32_t n, int32_t parent) {
  char node[ind::kMaxKeyLength + ind::kNodeFixedBytes];
  // Only the left half recurses, and it holds at most half the range, so the depth stays
  // logarithmic. The right side can shrink by as little as one pair when many keys are equal,
  // hence the loop.
  while (lo <= hi) {
    if (FitsBlock(lo, hi)) {
      PlaceBlock(pairs_.Range(lo, hi), lo, hi, n, parent);
      return;
    }
    int32_t mid = MiddleOf(lo, hi, keyLength_, [this](int32_t p) { return pairs_.Range(p, p); });
    int32_t left = mid == lo ? 0 : ++counter_;
    // Both child numbers are taken before the left subtree is placed; otherwise its descendants
    // would come between the siblings and break the contiguous blocks.
    int32_t right = mid == hi ? 0 : ++counter_;
    MakeNode(node, pairs_.Range(mid, mid), mid, n, right, left, parent);
    out_.WriteNodes(n, node, 1);
    PlaceLarge(lo, mid - 1, left, n);
    lo = mid + 1;
    parent = n;
    n = right;
  }
}

bool TreeWriter::PlaceStreamed(int32_t lo, int32_t hi, int32_t n, int32_t parent) {
  if (lo > hi) return true;
  auto keyBytes = static_cast<std::size_t>(keyLength_);
  if (FitsBlock(lo, hi)) {
    const char* pairs = pairs_.NextRange(hi - lo + 1);
    PlaceBlock(pairs, lo, hi, n, parent);
    std::memcpy(lastKey_, pairs + static_cast<std::size_t>(hi - lo) * pairSize_, keyBytes);
    return true;
  }
  int32_t mid = lo + (hi - lo) / 2;
  int32_t left = mid == lo ? 0 : ++counter_;
  int32_t right = mid == hi ? 0 : ++counter_;
  if (!PlaceStreamed(lo, mid - 1, left, n)) return false;
  const char* pair = pairs_.NextRange(1);
  // With mid == lo an equal key can only belong to a node above, which already has this pair on
  // its right. Otherwise the equal pair lies in the left subtree: for A A B the middle A fails,
  // for A B B the middle B passes.
  if (mid > lo && sortpair::SameKey(pair, lastKey_, keyLength_)) return false;
  char node[ind::kMaxKeyLength + ind::kNodeFixedBytes];
  MakeNode(node, pair, mid, n, right, left, parent);
  out_.WriteNodes(n, node, 1);
  std::memcpy(lastKey_, pair, keyBytes);
  return PlaceStreamed(mid + 1, hi, right, n);
}

// first stays the position of the first pair in memory while lo moves. For three distinct keys
// with n and blockBase both 1, pair 2 goes to root and nodes 2 and 3 take buffer slots 0 and 1.
void TreeWriter::PlaceInBlock(const char* pairs, int32_t first, int32_t lo, int32_t hi, int32_t n,
                              int32_t parent, char* root, int32_t blockBase) {
  auto pairAt = [&](int32_t p) { return pairs + static_cast<std::size_t>(p - first) * pairSize_; };
  while (lo <= hi) {
    int32_t mid = MiddleOf(lo, hi, keyLength_, pairAt);
    int32_t left = mid == lo ? 0 : ++counter_;
    int32_t right = mid == hi ? 0 : ++counter_;
    char* out =
        n > blockBase ? buffer_ + static_cast<std::size_t>(n - blockBase - 1) * nodeSize_ : root;
    MakeNode(out, pairAt(mid), mid, n, right, left, parent);
    PlaceInBlock(pairs, first, lo, mid - 1, left, n, root, blockBase);
    lo = mid + 1;
    parent = n;
    n = right;
  }
}

}  // namespace kavelo
