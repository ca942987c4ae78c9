#include "store/reorganise_copy.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "engine/dbf_table.h"
#include "engine/engine_error.h"
#include "engine/error_codes.h"
#include "engine/index_hooks.h"
#include "engine/navigation.h"
#include "engine/work_area.h"
#include "engine/work_area_registry.h"
#include "platform/cp437.h"
#include "store/area_scope.h"

namespace kavelo {

namespace {

constexpr const char* kTag = "COPY TO";
// The records of one read from the table.
constexpr std::size_t kReadBytes = 256u << 10;

// The index's record numbers in key order, a segment at a time.
class IndexOrder {
 public:
  explicit IndexOrder(IndexHooks& index) : index_(index) {}

  // Up to count next record numbers into out (cleared first); false when none was left.
  bool NextSegment(std::size_t count, std::vector<int32_t>& out) {
    out.clear();
    while (out.size() < count && !done_) {
      int32_t recNo = started_ ? index_.Next() : index_.First();
      started_ = true;
      if (recNo == 0 || index_.IndexEOF()) {
        done_ = true;
      } else {
        out.push_back(recNo);
      }
    }
    return !out.empty();
  }

 private:
  IndexHooks& index_;
  bool started_ = false;
  bool done_ = false;
};

// Fills out (order.size() records) with the records named by order, reading the table in
// record order in runs of readCount records.
void FillSegment(DbfTable& table, const std::vector<int32_t>& order, std::vector<uint8_t>& out,
                 std::vector<uint8_t>& run, int32_t readCount) {
  std::size_t length = table.RecordLength();
  std::vector<std::pair<int32_t, uint32_t>> wanted;
  wanted.reserve(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    wanted.emplace_back(order[i], static_cast<uint32_t>(i));
  }
  std::sort(wanted.begin(), wanted.end());
  int32_t runFirst = 0;
  int32_t runCount = 0;
  for (const auto& [recNo, slot] : wanted) {
    if (recNo < runFirst || recNo >= runFirst + runCount) {
      runFirst = recNo;
      runCount = table.ReadRecords(recNo, readCount, run.data(), kTag);
    }
    std::memcpy(out.data() + std::size_t{slot} * length,
                run.data() + static_cast<std::size_t>(recNo - runFirst) * length, length);
  }
}

}  // namespace

void SortedCopy(int area, const std::string& name, std::size_t segmentBytes) {
  WorkArea* source = AreaTable(area);
  IndexHooks* index = source ? source->Controlling() : nullptr;
  if (index == nullptr) {
    RaiseEngineError(kErrIndexNotOpen, "Keine Indexdatei zum Sortieren [COPY TO]");
  }
  std::string path = TableFileName(name);
  if (OpenInSomeArea(path)) {
    RaiseEngineError(kErrTableInUse, "Kopieren auf die geöffnete Datei "_cp + path + " [COPY TO]");
  }
  DbfTable& table = source->Table();
  DbfTable::Create(path, table.Header().fields, table.Header().codePage, kTag);
  std::unique_ptr<DbfTable> copy = DbfTable::Open(path, kTag);
  std::size_t length = table.RecordLength();
  // A table smaller than a segment needs no more room than its records.
  std::size_t segment = std::clamp<std::size_t>(
      segmentBytes / length, 1,
      std::max<std::size_t>(1, static_cast<std::size_t>(table.RecordCount())));
  auto readCount = static_cast<int32_t>(std::max<std::size_t>(1, kReadBytes / length));
  std::vector<int32_t> order;
  std::vector<uint8_t> records(segment * length);
  std::vector<uint8_t> run(static_cast<std::size_t>(readCount) * length);
  IndexOrder walk(*index);
  while (walk.NextSegment(segment, order)) {
    FillSegment(table, order, records, run, readCount);
    // The records the deletion mark hides are left out.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
      const uint8_t* raw = records.data() + i * length;
      if (WorkArea::HiddenByMark(raw)) continue;
      if (kept != i) std::memmove(records.data() + kept * length, raw, length);
      ++kept;
    }
    if (kept > 0) copy->AppendRecords(records.data(), static_cast<int32_t>(kept), kTag);
  }
  copy->Changed(kTag);
  copy->Close(kTag);
  const AreaScope copied(area);
  GoTop();
}

}  // namespace kavelo
