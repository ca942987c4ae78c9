/*
 * Finds a stored CD by its double key in two steps: a search by 32-bit hash, then a comparison
 * with the key rebuilt from the CD's record. The constructor fills and sorts a list that stays
 * unchanged afterwards; Add puts later CDs into a separate map, so nothing is sorted again. Find
 * asks the list first and the map second.
 */
#include "tools/kavelo-db/known_cds.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "engine/work_area.h"
#include "store/catalog_tables.h"
#include "store/double_key.h"
#include "store/records.h"
#include "store/table_scan.h"

namespace kavelo {

KnownCds::KnownCds() {
  if (WorkArea* cds = AreaTable(kCdArea)) read_.reserve(static_cast<std::size_t>(cds->RecCount()));
  std::string key;  // one string for every CD
  ScanTable<CdRecord>(kCdArea, [&](const CdRecord& cd, int32_t recNo) {
    if (DoubleKeyInto(cd.Titel.View(), cd.Interpret.View(), &key)) {
      read_.push_back({Hash(key), recNo});
    }
  });
  // Find's binary search needs the hash order; the record number as second key makes the first
  // confirmed entry the lowest record.
  std::sort(read_.begin(), read_.end(), [](const Entry& a, const Entry& b) {
    return a.hash != b.hash ? a.hash < b.hash : a.recNo < b.recNo;
  });
}

uint32_t KnownCds::Hash(const std::string& key) {
  const uint64_t full = std::hash<std::string_view>{}(key);
  return static_cast<uint32_t>(full ^ (full >> 32));
}

bool KnownCds::KeyOf(int32_t recNo, const std::string& key) {
  WorkArea* cds = AreaTable(kCdArea);
  if (cds == nullptr || recNo < 1 || recNo > cds->RecCount()) return false;
  const CdRecord cd = ReadTableRecord<CdRecord>(kCdArea, recNo);
  return DoubleKey(cd.Titel.View(), cd.Interpret.View()) == key;
}

void KnownCds::Add(const std::string& key, int32_t recNo) {
  if (!key.empty()) added_.emplace(Hash(key), recNo);
}

int32_t KnownCds::Find(const std::string& key) const {
  if (key.empty()) return 0;
  const uint32_t hash = Hash(key);
  auto first = std::lower_bound(read_.begin(), read_.end(), hash,
                                [](const Entry& e, uint32_t h) { return e.hash < h; });
  for (auto it = first; it != read_.end() && it->hash == hash; ++it) {
    if (KeyOf(it->recNo, key)) return it->recNo;
  }
  // The CDs added come after every CD read, each after the one before.
  int32_t found = 0;
  // Entries of one hash come in no useful order, so the smallest confirmed record number wins: of
  // 12 and 9, 9.
  auto [begin, end] = added_.equal_range(hash);
  for (auto it = begin; it != end; ++it) {
    if ((found == 0 || it->second < found) && KeyOf(it->second, key)) found = it->second;
  }
  return found;
}

}  // namespace kavelo
