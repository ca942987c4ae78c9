/*
 * Finds CDs stored twice in two ways. For a single title and performer, StoredDouble compares
 * folded texts during one raw pass over the table. For the whole catalogue, DoubleCdSets feeds a
 * DoubleCdSetFinder, which sorts hashes first and real keys afterwards. All calls of Add come
 * before Sets, which reads the candidates back by record number and so needs the table as it was.
 */
#include "store/double_cds.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/text_routines.h"
#include "store/catalog_tables.h"
#include "store/double_key.h"
#include "store/table_scan.h"

namespace kavelo {

namespace {

StoredCd Stored(const CdRecord& cd, int32_t recNo) {
  return StoredCd{recNo, cd.Nr.Str(), cd.Titel.Str(), cd.Interpret.Str()};
}

uint64_t HashOfKey(std::string_view key) {
  return std::hash<std::string_view>{}(key);
}

}  // namespace

// The pass reads the title and performer straight from each raw record, folds a title only
// where its last letter is the one looked for, and the performer only where the title is: a
// new CD's question costs little more than reading the CD table.
std::optional<StoredCd> StoredDouble(std::string_view titel, std::string_view interpret) {
  const std::string title = FoldForDoubles(titel);
  // The return also protects title.back() below, which needs at least one letter.
  if (title.empty()) return std::nullopt;
  const std::string performer = FoldForDoubles(interpret);
  const RawField titelField = RawFieldOf(kCdArea, "TITEL");
  const RawField interpretField = RawFieldOf(kCdArea, "INTERPRET");
  auto field = [](const uint8_t* record, const RawField& f) {
    return std::string_view(reinterpret_cast<const char*>(record) + f.offset, f.width);
  };
  int32_t found = 0;
  std::string stored;
  ScanRawTable(kCdArea, [&](const uint8_t* record, int32_t recNo) {
    // The callback cannot end the pass, so after the first hit the remaining records are let
    // through unread; 0 means no hit yet.
    if (found != 0) return;
    const std::string_view storedTitle = field(record, titelField);
    // When the title looked for ends in D, a stored "Arrival" ends in L and is dismissed here
    // without being folded.
    if (LastFoldedLetter(storedTitle) != title.back()) return;
    FoldForDoublesInto(storedTitle, &stored);
    if (stored != title) return;
    FoldForDoublesInto(field(record, interpretField), &stored);
    if (stored == performer) found = recNo;
  });
  if (found == 0) return std::nullopt;
  return Stored(ReadTableRecord<CdRecord>(kCdArea, found), found);
}

std::vector<std::vector<StoredCd>> DoubleCdSets(std::string_view art) {
  WorkArea* area = AreaTable(kCdArea);
  // Room is reserved for every record of the table, even when art lets only a few through.
  DoubleCdSetFinder finder(area != nullptr ? static_cast<std::size_t>(area->RecCount()) : 0);
  ScanTable<CdRecord>(kCdArea, [&](const CdRecord& cd, int32_t recNo) {
    if (art.empty() || Upper(cd.Art.View()) == art) finder.Add(cd, recNo);
  });
  return finder.Sets();
}

DoubleCdSetFinder::DoubleCdSetFinder(std::size_t expectedCds, KeyHash hash)
    : hash_(hash != nullptr ? hash : &HashOfKey) {
  entries_.reserve(expectedCds);
}

void DoubleCdSetFinder::Add(const CdRecord& cd, int32_t recNo) {
  if (DoubleKeyInto(cd.Titel.View(), cd.Interpret.View(), &key_)) {
    entries_.push_back(Entry{hash_(key_), recNo});
  }
}

std::vector<std::vector<StoredCd>> DoubleCdSetFinder::Sets() {
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    return a.hash != b.hash ? a.hash < b.hash : a.recNo < b.recNo;
  });
  // The CDs whose hash another CD shares, with their real keys.
  std::vector<std::pair<std::string, StoredCd>> candidates;
  // Each round takes one run of equal hashes: the sorted hashes 3, 7, 7, 9 give the runs 0 to 1, 1
  // to 3 and 3 to 4 (end excluded), and only the middle one is read back.
  for (std::size_t begin = 0, end = 0; begin < entries_.size(); begin = end) {
    end = begin + 1;
    while (end < entries_.size() && entries_[end].hash == entries_[begin].hash) ++end;
    // Equal keys have equal hashes, so a CD alone with its hash has no double.
    if (end - begin < 2) continue;
    for (std::size_t i = begin; i < end; ++i) {
      const CdRecord cd = ReadTableRecord<CdRecord>(kCdArea, entries_[i].recNo);
      std::string key = DoubleKey(cd.Titel.View(), cd.Interpret.View());
      if (!key.empty()) candidates.emplace_back(std::move(key), Stored(cd, entries_[i].recNo));
    }
  }
  // One run of hashes may mix several keys. Sorting by key puts the equal ones side by side, and
  // the record number sets the order within a set.
  std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second.recNo < b.second.recNo;
  });
  std::vector<std::vector<StoredCd>> sets;
  for (std::size_t begin = 0, end = 0; begin < candidates.size(); begin = end) {
    end = begin + 1;
    while (end < candidates.size() && candidates[end].first == candidates[begin].first) ++end;
    // CDs that shared a hash but not a key stand alone here and drop out.
    if (end - begin < 2) continue;
    std::vector<StoredCd>& set = sets.emplace_back();
    // Only the StoredCd is moved out; the keys compared by the loop above stay whole.
    for (std::size_t i = begin; i < end; ++i) set.push_back(std::move(candidates[i].second));
  }
  return sets;
}

}  // namespace kavelo
