#include "store/double_cds.h"

#include <map>

#include "engine/text_routines.h"
#include "store/catalog_tables.h"
#include "store/double_key.h"
#include "store/records.h"
#include "store/table_scan.h"

namespace kavelo {

namespace {

StoredCd Stored(const CdRecord& cd, int32_t recNo) {
  return StoredCd{recNo, cd.Nr.Str(), cd.Titel.Str(), cd.Interpret.Str()};
}

}  // namespace

std::optional<StoredCd> StoredDouble(std::string_view titel, std::string_view interpret) {
  const std::string key = DoubleKey(titel, interpret);
  if (key.empty()) return std::nullopt;
  std::optional<StoredCd> found;
  ScanTable<CdRecord>(kCdArea, [&](const CdRecord& cd, int32_t recNo) {
    if (!found && DoubleKey(cd.Titel.Str(), cd.Interpret.Str()) == key) found = Stored(cd, recNo);
  });
  return found;
}

std::vector<std::vector<StoredCd>> DoubleCdSets(std::string_view art) {
  std::map<std::string, std::vector<StoredCd>> byKey;
  ScanTable<CdRecord>(kCdArea, [&](const CdRecord& cd, int32_t recNo) {
    if (!art.empty() && Upper(cd.Art.View()) != art) return;
    std::string key = DoubleKey(cd.Titel.Str(), cd.Interpret.Str());
    if (!key.empty()) byKey[key].push_back(Stored(cd, recNo));
  });
  std::vector<std::vector<StoredCd>> sets;
  for (auto& [key, cds] : byKey) {
    if (cds.size() > 1) sets.push_back(std::move(cds));
  }
  return sets;
}

}  // namespace kavelo
