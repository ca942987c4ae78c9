// IndexSlots::RekeyInPlace: the keys of a run of rewritten records renamed in the nodes that
// hold them, for a change that keeps their order (making room moves thousands of CD numbers
// one step, and every record keeps its place among the others).
#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine_error.h"
#include "engine/error_codes.h"
#include "engine/index_process_state.h"
#include "engine/index_slots.h"
#include "engine/index_tree.h"
#include "platform/cp437.h"

namespace kavelo {

namespace {

// The beginning of key as long as bound, compared with bound.
int CompareBeginning(std::string_view key, std::string_view bound) {
  return CompareKeys(key.substr(0, bound.size()), bound);
}

// The node of the first key whose beginning is not below first, or 0. Nodes without a record
// are passed through but never chosen.
int32_t LowerBound(IndexState& index, std::string_view first) {
  int32_t best = 0;
  int32_t x = 1;
  for (int64_t steps = 0; x > 0; ++steps) {
    if (steps > index.store->RecordsInFile()) RaiseTreeDamage(index.fileName, "Kreis im Baum");
    const ind::NodeRef node = PeekNode(index, x);
    if (CompareBeginning(node.key, first) >= 0) {
      if (node.keyRecNo != 0) best = x;
      x = node.leftNode;
    } else {
      x = node.rightNode;
    }
  }
  return best;
}

struct RangeKey {
  int32_t nodeNo = 0;
  int32_t recNo = 0;
  std::string key;  // the new key (the run's records) or the key as it stands (the others)
  bool run = false;
};

// The keys of the range in key order, the run's with their new keys, and whether the new keys
// lie strictly between the key before the range, each other and the key after it.
bool CollectRange(IndexState& index, IndexHost& host, std::string_view first, std::string_view last,
                  const std::vector<int32_t>& recNos, std::vector<RangeKey>& keys) {
  keys.clear();
  const int32_t start = LowerBound(index, first);
  if (start == 0) return true;
  index.walk = 0;
  std::string previous;
  bool hasPrevious = false;
  FetchCurrent(index, start);
  if (StepPrev(index, host)) {
    previous = index.current.key;
    hasPrevious = true;
  }
  FetchCurrent(index, start);
  index.walk = 0;
  bool ordered = true;
  bool more = true;
  while (more && CompareBeginning(index.current.key, last) <= 0) {
    RangeKey entry{index.current.nodeNo, index.current.keyRecNo, index.current.key, false};
    entry.run = std::binary_search(recNos.begin(), recNos.end(), entry.recNo);
    more = StepNext(index, host);
    keys.push_back(std::move(entry));
  }
  const bool hasNext = more;
  const std::string next = more ? index.current.key : std::string();
  for (RangeKey& entry : keys) {
    if (!entry.run) continue;
    host.GoRecord(entry.recNo);
    entry.key.assign(CurrentRecordKeyView(index, " [REKEY]"));
    if (hasPrevious && CompareKeys(previous, entry.key) >= 0) ordered = false;
    previous = entry.key;
    hasPrevious = true;
  }
  if (hasPrevious && hasNext && CompareKeys(previous, next) >= 0) ordered = false;
  return ordered;
}

}  // namespace

void IndexSlots::RekeyInPlace(int order, std::string_view first, std::string_view last,
                              const std::vector<int32_t>& recNos) {
  if (order < 1 || order > kSlots || openOrder_[order] == nullptr) return;
  IndexState& index = *openOrder_[order];
  IndexHost& host = *Host();
  if (host.RecCount() == 0) return;
  std::vector<RangeKey> keys;
  if (!CollectRange(index, host, first, last, recNos, keys)) {
    RaiseIndexDamage("Die neuen Schlüssel in "_cp + index.fileName +
                     " verlassen die Ordnung des Baums; die Indexdatei blieb, wie sie war.");
  }
  // The keys that stay go out first: a deletion may move a key into another node, so the
  // range is read again afterwards.
  std::vector<RangeKey> staying;
  for (const RangeKey& entry : keys) {
    if (!entry.run) staying.push_back(entry);
  }
  std::vector<int32_t> freed;
  for (const RangeKey& entry : staying) {
    FetchCurrent(index, LowerBound(index, entry.key));
    while (index.current.keyRecNo != entry.recNo) {
      if (!StepNext(index, host) || index.current.key != entry.key) {
        RaiseIndexDamage("Gespeicherter Schlüssel "_cp + entry.key + " nicht gefunden. " +
                         index.fileName + " [REKEY]");
      }
    }
    host.GoRecord(entry.recNo);
    DeleteCurrentNode(index, host);
    // Each freed node is kept for the insertion of a staying key below.
    freed.push_back(IndexProcess().FreeNodeNo);
    IndexProcess().FreeNodeNo = 0;
  }
  if (!staying.empty()) CollectRange(index, host, first, last, recNos, keys);
  for (const RangeKey& entry : keys) {
    ind::Node node = NodeAt(index, entry.nodeNo);
    if (node.key == entry.key) continue;
    node.key = entry.key;
    WriteNode(index, node);
  }
  for (const RangeKey& entry : staying) {
    host.GoRecord(entry.recNo);
    IndexProcess().FreeNodeNo = freed.back();
    freed.pop_back();
    InsertKey(index, host, entry.key);
  }
  index.walk = 0;
  MoveBeforeFirst(index);
}

}  // namespace kavelo
