#pragma once
// The CDs of the open catalogue that look like one CD stored twice (double_key.h), read
// from the CD table in record order whatever the Art filter shows; records carrying the
// deletion mark are passed over. No work area moves.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/records.h"

namespace kavelo {

struct StoredCd {
  int32_t recNo = 0;
  std::string nr;  // as stored: right-aligned in 5
  std::string titel;
  std::string interpret;
};

// The first stored CD that doubles a CD of titel and interpret (code page 437), or nothing.
std::optional<StoredCd> StoredDouble(std::string_view titel, std::string_view interpret);

// Every set of two or more doubles among the CDs whose Art is art (upper case; empty: every
// CD), each in record order; the sets in the order of their title and performer as folded.
std::vector<std::vector<StoredCd>> DoubleCdSets(std::string_view art = "");

// The same sets among the CDs a pass over the CD table hands to Add, in 16 bytes a CD: each
// is kept as the hash of its double key and its record number. Sets reads the CDs of every
// hash that two or more share back from the CD table and compares their keys, so that CDs
// of two keys with one hash never make a set.
class DoubleCdSetFinder {
 public:
  using KeyHash = uint64_t (*)(std::string_view key);

  // expectedCds reserves room; hash replaces the key's hash (for tests of shared hashes).
  explicit DoubleCdSetFinder(std::size_t expectedCds = 0, KeyHash hash = nullptr);

  // A CD of the table, recNo ascending from call to call.
  void Add(const CdRecord& cd, int32_t recNo);

  // The sets as DoubleCdSets gives them; the CD table is open and unchanged since the Adds.
  std::vector<std::vector<StoredCd>> Sets();

 private:
  struct Entry {
    uint64_t hash;
    int32_t recNo;
  };
  KeyHash hash_;
  std::vector<Entry> entries_;
  std::string key_;  // reused by every Add
};

}  // namespace kavelo
