#pragma once
// The CDs an import compares each new CD with to pass over doubles (store/double_key.h): the
// CDs of the open catalogue and those the import stored. Each CD of the catalogue costs 8
// bytes, a 32-bit hash of its double key and its record number, not its texts: a hash that
// matches is confirmed against the CD's record read from the CD table, so that the memory
// stays small at any size of the catalogue (0.64 MB for 80,000 CDs).

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace kavelo {

class KnownCds {
 public:
  // Reads the double key of every CD in the CD table (work area 1) in record order, records
  // marked deleted passed over. No work area moves.
  KnownCds();
  KnownCds(const KnownCds&) = delete;
  KnownCds& operator=(const KnownCds&) = delete;

  // Notes the CD stored as record recNo (appended after every record read or added before)
  // under its double key; an empty key (a CD without a title) is nobody's double.
  void Add(const std::string& key, int32_t recNo);

  // The record number of the first CD, in record order, whose double key is key; 0 when there
  // is none (or key is empty). Reads the records of CDs whose key has the same hash.
  int32_t Find(const std::string& key) const;

 private:
  struct Entry {
    uint32_t hash;
    int32_t recNo;
  };
  static uint32_t Hash(const std::string& key);
  static bool KeyOf(int32_t recNo, const std::string& key);

  std::vector<Entry> read_;  // the catalogue's CDs, ordered by hash, then record number
  std::unordered_multimap<uint32_t, int32_t> added_;
};

}  // namespace kavelo
