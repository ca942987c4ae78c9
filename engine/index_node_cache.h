#pragma once
// NodeCache: nodes 1 to 256 of the controlling index of a work area, kept when that index
// was opened without NOCACHE. An entry is valid when its NodeNo is not 0; the cache starts
// empty and is cleared when another index becomes the controlling one.

#include <array>
#include <cstdint>

#include "engine/ind_format.h"

namespace kavelo {

class IndexNodeCache {
 public:
  static constexpr int32_t kEntries = 256;

  IndexNodeCache() = default;
  IndexNodeCache(const IndexNodeCache&) = delete;
  IndexNodeCache& operator=(const IndexNodeCache&) = delete;

  static bool Covers(int32_t n) { return n >= 1 && n <= kEntries; }
  // The valid entry for node n (Covers(n)), or null.
  const ind::Node* Find(int32_t n) const {
    const ind::Node& e = entries_[static_cast<std::size_t>(n - 1)];
    return e.nodeNo != 0 ? &e : nullptr;
  }
  // Stores a copy of node (Covers(node.nodeNo)); returns the entry.
  const ind::Node& Store(const ind::Node& node) {
    ind::Node& e = entries_[static_cast<std::size_t>(node.nodeNo - 1)];
    e = node;
    return e;
  }
  void Clear() { entries_.fill(ind::Node{}); }

 private:
  std::array<ind::Node, kEntries> entries_{};
};

}  // namespace kavelo
