#pragma once
// A sort pair as the index build keeps it in memory and in the work file, PairSize(KeyLength)
// bytes:
//   0          KeyLength  the record's key (after the option transformation)
//   KeyLength  2          bits 0..15 of the record number, high byte first
//   KeyLength+2 2         bits 16..31 of the record number, high byte first
// Comparing two pairs as byte strings orders them by key, equal keys by the low 16 bits of the
// record number (the build's sort key: key followed by those two bytes) and then by the high
// bits, so that no two pairs of one build compare equal.

#include <bit>
#include <cstdint>
#include <cstring>

namespace kavelo::sortpair {

inline constexpr int kRecNoBytes = 4;

inline int PairSize(int keyLength) {
  return keyLength + kRecNoBytes;
}

inline void PutRecNo(char* pair, int keyLength, int32_t recNo) {
  auto u = static_cast<uint32_t>(recNo);
  auto* p = reinterpret_cast<unsigned char*>(pair + keyLength);
  p[0] = static_cast<unsigned char>(u >> 8);
  p[1] = static_cast<unsigned char>(u);
  p[2] = static_cast<unsigned char>(u >> 24);
  p[3] = static_cast<unsigned char>(u >> 16);
}

inline int32_t RecNoOf(const char* pair, int keyLength) {
  const auto* p = reinterpret_cast<const unsigned char*>(pair + keyLength);
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) |
                              static_cast<uint32_t>(p[2]) << 24 |
                              static_cast<uint32_t>(p[3]) << 16);
}

// True when the two pairs hold the same key (the record numbers are not compared).
inline bool SameKey(const char* a, const char* b, int keyLength) {
  return std::memcmp(a, b, static_cast<std::size_t>(keyLength)) == 0;
}

// The first 8 bytes of a pair as a big-endian number (missing bytes 0), so that comparing
// prefixes as numbers agrees with comparing the pairs' first 8 bytes.
inline uint64_t PrefixOf(const char* pair, int pairSize) {
  if (pairSize >= 8) {
    uint64_t v;
    std::memcpy(&v, pair, sizeof v);
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
    return v;
  }
  uint64_t v = 0;
  for (int i = 0; i < pairSize; ++i) {
    v |= static_cast<uint64_t>(static_cast<unsigned char>(pair[i])) << (56 - 8 * i);
  }
  return v;
}

// Orders two pairs whose prefixes are prefixA and prefixB: negative, 0 or positive. Past the
// prefix the bytes are compared eight at a time as big-endian numbers.
inline int ComparePairs(uint64_t prefixA, const char* a, uint64_t prefixB, const char* b,
                        int pairSize) {
  if (prefixA != prefixB) return prefixA < prefixB ? -1 : 1;
  int at = 8;
  for (; at + 8 <= pairSize; at += 8) {
    uint64_t x = PrefixOf(a + at, 8);
    uint64_t y = PrefixOf(b + at, 8);
    if (x != y) return x < y ? -1 : 1;
  }
  if (at >= pairSize) return 0;
  return std::memcmp(a + at, b + at, static_cast<std::size_t>(pairSize - at));
}

}  // namespace kavelo::sortpair
