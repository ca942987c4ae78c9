#pragma once
// The index build as described step by step, on plain arrays, written out by hand and
// independent of the engine's encoder: the reference the engine's builds are compared with.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace kavelo::testing {

// IND records written out by hand, independent of the engine's encoder.
inline void Put32(std::string& s, int32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}

inline std::string HeaderRecord(int32_t first, int32_t last, int keyLength, int32_t count) {
  std::string s = "1T";
  Put32(s, first);
  Put32(s, last);
  s += static_cast<char>(keyLength);
  s += std::string(2, '\0');
  Put32(s, count);
  s += std::string(4, '\0');
  s.resize(static_cast<std::size_t>(keyLength + 21), '\0');
  return s;
}

inline std::string NodeRecord(int32_t recNo, int32_t node, int32_t right, int32_t left,
                              int32_t parent, const std::string& key) {
  std::string s;
  Put32(s, recNo);
  Put32(s, node);
  Put32(s, right);
  Put32(s, left);
  Put32(s, parent);
  s += static_cast<char>(key.size());
  return s + key;
}

// The build as described step by step, on a plain array: the reference the engine's build is
// compared with.
inline std::string ReferenceFile(const std::vector<std::string>& keys) {
  auto n = static_cast<int32_t>(keys.size());
  int keyLength = static_cast<int>(keys.empty() ? 1 : keys[0].size());
  struct Pair {
    int32_t recNo;
    std::string sortKey;
  };
  std::vector<Pair> pairs;
  for (int32_t r = 1; r <= n; ++r) {
    std::string sortKey = keys[static_cast<std::size_t>(r - 1)];
    sortKey += static_cast<char>((r >> 8) & 0xFF);
    sortKey += static_cast<char>(r & 0xFF);
    pairs.push_back({r, sortKey});
  }
  std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) {
    return a.sortKey != b.sortKey ? a.sortKey < b.sortKey : a.recNo < b.recNo;
  });
  std::vector<std::string> nodes(static_cast<std::size_t>(n) + 1);
  int32_t counter = 1;
  auto key = [&](int32_t p) {
    return pairs[static_cast<std::size_t>(p - 1)].sortKey.substr(0, keyLength);
  };
  std::function<void(int32_t, int32_t, int32_t, int32_t)> place =
      [&](int32_t lo, int32_t hi, int32_t node, int32_t parent) {
        if (lo > hi) return;
        int32_t mid = (lo + hi) / 2;
        while (mid > lo && key(mid - 1) == key(mid)) --mid;
        int32_t left = mid == lo ? 0 : ++counter;
        int32_t right = mid == hi ? 0 : ++counter;
        nodes[static_cast<std::size_t>(node)] = NodeRecord(
            pairs[static_cast<std::size_t>(mid - 1)].recNo, node, right, left, parent, key(mid));
        place(lo, mid - 1, left, node);
        place(mid + 1, hi, right, node);
      };
  place(1, n, 1, 0);
  std::string file = HeaderRecord(pairs.front().recNo, pairs.back().recNo, keyLength, n);
  for (int32_t i = 1; i <= n; ++i) file += nodes[static_cast<std::size_t>(i)];
  return file;
}

// Random keys from a small alphabet, so that many are equal.
inline std::vector<std::string> RandomKeys(int n, int keyLength, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<std::string> keys;
  for (int i = 0; i < n; ++i) {
    std::string k;
    for (int j = 0; j < keyLength; ++j) k += static_cast<char>('A' + rng() % 3);
    keys.push_back(k);
  }
  return keys;
}

}  // namespace kavelo::testing
