#include "engine/index_tree.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/engine_error.h"
#include "engine/error_codes.h"
#include "engine/index_key.h"
#include "engine/index_process_state.h"
#include "platform/cp437.h"
#include "platform/short_copy.h"

namespace kavelo {

namespace {

constexpr int32_t kPositionNodeNo = -1;

// Counts the steps of one loop over the tree and reports a cycle once they exceed the
// number of records in the file.
class StepBound {
 public:
  explicit StepBound(const IndexState& index)
      : index_(index), limit_(index.store->RecordsInFile()) {}
  void Step() {
    if (++steps_ > limit_) RaiseTreeDamage(index_.fileName, "Kreis im Baum");
  }

 private:
  const IndexState& index_;
  int64_t limit_;
  int64_t steps_ = 0;
};

void CountWalk(IndexState& index, int delta) {
  index.walk += delta;
  int64_t limit = index.store->RecordsInFile();
  if (index.walk > limit || index.walk < -limit) {
    RaiseTreeDamage(index.fileName, "Kreis im Baum");
  }
}

std::string_view Cut(const std::string& key, std::size_t length) {
  return std::string_view(key).substr(0, length);
}

void RaiseDeleteError(const IndexState& index, const char* line, bool withName) {
  std::string text = "Fehler beim Knotenlöschen:  L:"_cp + line + " ";
  if (withName) text += index.fileName;
  RaiseIndexDamage(text);
}

void FreeNodeNumber(const IndexState& index, int32_t n, const char* line, bool withName) {
  int32_t& free = IndexProcess().FreeNodeNo;
  if (free != 0) RaiseDeleteError(index, line, withName);
  free = n;
}

// The node after from in key order (forward) or the one before it, passing over nodes
// without a record; 0 = none. A node whose key equals from's lies after it, as equal keys are
// filed to the right. Nodes are looked at in place; only a node passed over is copied. The
// node found is also left in *foundNode as PeekNode gave it, for the caller to take at once.
int32_t NeighbourOf(IndexState& index, const ind::Node& from, bool forward,
                    ind::NodeRef* foundNode = nullptr) {
  auto near = [forward](const ind::NodeRef& n) { return forward ? n.rightNode : n.leftNode; };
  auto far = [forward](const ind::NodeRef& n) { return forward ? n.leftNode : n.rightNode; };
  const ind::Node* start = &from;
  ind::Node passed;  // a node without a record, the start of the next round
  auto ahead = [&start, forward](const ind::NodeRef& n) {
    return (CompareKeys(start->key, n.key) < 0) == forward;
  };
  StepBound bound(index);
  for (;;) {
    int32_t found = 0;
    ind::NodeRef node;
    ind::NodeRef s = ind::RefOf(*start);
    if (near(s) > 0) {
      found = near(s);
      node = PeekNode(index, found);
      for (int32_t next = far(node); next > 0; next = far(node)) {
        bound.Step();
        found = next;
        node = PeekNode(index, found);
      }
    } else if (start->parentNode > 0) {
      int32_t x = start->parentNode;
      node = PeekNode(index, x);
      while (node.parentNode > 0 && !ahead(node)) {
        bound.Step();
        x = node.parentNode;
        node = PeekNode(index, x);
      }
      if (ahead(node)) found = x;
    }
    if (found == 0) return 0;
    if (node.keyRecNo != 0) {
      if (foundNode != nullptr) *foundNode = node;
      return found;
    }
    bound.Step();
    passed = NodeAt(index, found);
    start = &passed;
  }
}

// The node reached from node 1 by following one child pointer to its end.
int32_t OuterNode(IndexState& index, bool right) {
  StepBound bound(index);
  int32_t x = 1;
  for (;;) {
    ind::NodeRef node = PeekNode(index, x);
    int32_t child = right ? node.rightNode : node.leftNode;
    if (child <= 0) return x;
    bound.Step();
    x = child;
  }
}

// The node of the last key as the upkeep remembered it, if it still is: the node of
// LastRecNo without a right child. In a sound tree that is the rightmost node, the one a
// descent with a key not less than its key ends on. 0 when not known.
int32_t KnownLastNode(IndexState& index) {
  if (index.lastNode <= 0 || index.lastNode >= index.store->RecordsInFile()) return 0;
  ind::NodeRef node = PeekNode(index, index.lastNode);
  if (node.keyRecNo != index.header.lastRecNo || node.rightNode > 0) return 0;
  return index.lastNode;
}

// In parent, the child pointer naming child is made to name replacement; false when neither
// names child.
bool Relink(ind::Node& parent, int32_t child, int32_t replacement) {
  if (parent.leftNode == child) {
    parent.leftNode = replacement;
  } else if (parent.rightNode == child) {
    parent.rightNode = replacement;
  } else {
    return false;
  }
  return true;
}

void SetParent(IndexState& index, int32_t n, int32_t parent) {
  if (n <= 0) return;
  ind::Node node = NodeAt(index, n);
  node.parentNode = parent;
  WriteNode(index, node);
}

// Moves the key of the root D's only child C into node 1 and D's key into C's node M, so that
// node 1 stays the root; returns node M, which then has at most one child.
ind::Node RotateIntoRoot(IndexState& index, const ind::Node& d) {
  bool fromRight = d.rightNode > 0;
  int32_t m = fromRight ? d.rightNode : d.leftNode;
  ind::Node c = NodeAt(index, m);
  ind::Node root{c.keyRecNo, 1, 0, 0, 0, c.key};
  ind::Node moved{d.keyRecNo, m, 0, 0, 1, d.key};
  if (fromRight) {
    root.leftNode = m;
    root.rightNode = c.rightNode;
    moved.rightNode = c.leftNode;
  } else {
    root.leftNode = c.leftNode;
    root.rightNode = m;
    moved.leftNode = c.rightNode;
  }
  WriteNode(index, root);
  WriteNode(index, moved);
  SetParent(index, c.leftNode, fromRight ? m : 1);
  SetParent(index, c.rightNode, fromRight ? 1 : m);
  return moved;
}

// True when the first key matching text (keys cut to length) is the one the index stands on
// or the one after it; the index then stands on it with the flags a descent leaves. False with
// the index as it was. A list that walks two indexes side by side searches for the key after the
// one it found last: a step or two instead of a descent from the root.
bool FoundNearby(IndexState& index, const IndexHost& host, const std::string& text,
                 std::size_t length) {
  if (index.current.nodeNo <= 0 || index.current.keyRecNo == 0) return false;
  const int32_t before = index.current.nodeNo;
  const bool beforeBOF = index.indexBOF;
  const bool beforeEOF = index.indexEOF;
  const int64_t beforeWalk = index.walk;
  const int c = CompareKeys(Cut(index.current.key, length), text);
  bool found = false;
  if (c == 0) {
    // The first match when the key before it does not match (or there is none); the key
    // before is looked at in place, the index stays.
    const bool first = index.current.keyRecNo == index.header.firstRecNo;
    if (first) {
      found = true;
    } else {
      ind::NodeRef previous;
      if (NeighbourOf(index, index.current, false, &previous) == 0) {
        RaiseTreeDamage(index.fileName, "erster Schlüssel nicht FirstRecNo"_cp);
      }
      found = CompareKeys(previous.key.substr(0, length), text) < 0;
    }
    if (found) {
      index.indexBOF = first;
      index.indexEOF = false;
    }
  } else if (c < 0) {
    found = StepNext(index, host) && Cut(index.current.key, length) == text;
  }
  if (!found) {
    FetchCurrent(index, before);
    index.indexBOF = beforeBOF;
    index.indexEOF = beforeEOF;
    index.walk = beforeWalk;
  }
  return found;
}

}  // namespace

int CompareKeys(std::string_view a, std::string_view b) {
  // Eight bytes at a time, read most significant first, then byte by byte: the order of
  // memcmp without its call, as a walk compares a key at nearly every node it passes.
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t x;
    uint64_t y;
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    if (x != y) {
      if constexpr (std::endian::native == std::endian::little) {
        x = __builtin_bswap64(x);
        y = __builtin_bswap64(y);
      }
      return x < y ? -1 : 1;
    }
  }
  for (; i < n; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

int32_t CheckedKeyRecNo(const IndexState& index, int32_t recNo, int32_t recordCount) {
  if (recNo < 0 || recNo > recordCount) {
    RaiseTreeDamage(index.fileName,
                    "Datensatznummer " + std::to_string(recNo) + " außerhalb der Tabelle"_cp);
  }
  return recNo;
}

const ind::Node& NodeAt(IndexState& index, int32_t n) {
  if (n == 0) {
    RaiseIndexDamage("Ungültige Knotennummer (0) im DBF Arbeitsbereich "_cp +
                     std::to_string(index.area) + ", Order " + std::to_string(index.slot) + " " +
                     index.fileName);
  }
  if (index.cache != nullptr && IndexNodeCache::Covers(n)) {
    if (const ind::Node* hit = index.cache->Find(n)) return *hit;
    return index.cache->Store(index.store->Get(n));
  }
  return index.store->Get(n);
}

ind::NodeRef PeekNode(IndexState& index, int32_t n) {
  if (n == 0 || (index.cache != nullptr && IndexNodeCache::Covers(n))) {
    return ind::RefOf(NodeAt(index, n));
  }
  return index.store->Peek(n);
}

void FetchCurrent(IndexState& index, int32_t n) {
  TakeCurrent(index, PeekNode(index, n));
}

void TakeCurrent(IndexState& index, const ind::NodeRef& node) {
  // Copied once, into the key's room of the node the index stood on (keys have one length).
  ind::Node& current = index.current;
  current.keyRecNo = node.keyRecNo;
  current.nodeNo = node.nodeNo;
  current.rightNode = node.rightNode;
  current.leftNode = node.leftNode;
  current.parentNode = node.parentNode;
  if (current.key.size() == node.key.size()) {
    CopyShort(current.key.data(), node.key.data(), node.key.size());
  } else {
    current.key.assign(node.key);
  }
}

void WriteNode(IndexState& index, const ind::Node& node) {
  index.store->Put(node);
  index.headerDirty = true;
  if (index.cache != nullptr && IndexNodeCache::Covers(node.nodeNo)) index.cache->Store(node);
}

void WriteHeaderIfDirty(IndexState& index) {
  if (!index.headerDirty) return;
  index.store->WriteHeader(index.header, index.headerRecord);
  index.headerDirty = false;
}

std::string CurrentRecordKey(IndexState& index, std::string_view tag) {
  return std::string(CurrentRecordKeyView(index, tag));
}

std::string_view CurrentRecordKeyView(IndexState& index, std::string_view tag) {
  std::string_view key = TransformKeyInto(index.keyFunction.Into(index.keyRoom), index.soundex,
                                          index.descending, index.keyRoom);
  if (key.size() != static_cast<std::size_t>(index.keyLength)) {
    std::string length = std::to_string(index.keyLength);
    if (length.size() < 3) length.insert(0, 3 - length.size(), ' ');
    RaiseEngineError(kErrKeyLength,
                     "Benützer-definierte Schlüsselfunktion gibt unkorrekte Schlüssellänge."_cp +
                         "\r\n" + "Erwartete Schlüssellänge= "_cp + length + "\r\n" +
                         "Schlüssel= "_cp + "[" + std::string(key) + "] " + index.fileName +
                         std::string(tag));
  }
  return key;
}

void InsertKey(IndexState& index, const IndexHost& host, const std::string& key) {
  index.walk = 0;
  int32_t recNo = host.RecNo();
  if (host.RecCount() == 1) {
    index.header.firstRecNo = 1;
    index.header.lastRecNo = 1;
    index.header.recordCount = 1;
    index.indexBOF = false;
    index.indexEOF = false;
    ind::Node root{1, 1, 0, 0, 0, key};
    WriteNode(index, root);
    index.current = root;
    index.lastNode = 1;
    return;
  }
  int32_t stop = KnownLastNode(index);
  if (stop == 0 || CompareKeys(key, PeekNode(index, stop).key) < 0) {
    StepBound bound(index);
    stop = 1;
    for (;;) {
      ind::NodeRef node = PeekNode(index, stop);
      int32_t child = CompareKeys(key, node.key) < 0 ? node.leftNode : node.rightNode;
      if (child <= 0) break;
      bound.Step();
      stop = child;
    }
  }
  ind::Node parent = NodeAt(index, stop);
  bool wasLast = parent.keyRecNo == index.header.lastRecNo;
  bool wasFirst = parent.keyRecNo == index.header.firstRecNo;
  int32_t n = IndexProcess().FreeNodeNo;
  if (n != 0) {
    IndexProcess().FreeNodeNo = 0;
  } else {
    n = index.store->RecordsInFile();
  }
  bool toLeft = CompareKeys(key, parent.key) < 0;
  (toLeft ? parent.leftNode : parent.rightNode) = n;
  WriteNode(index, parent);
  ind::Node node{recNo, n, 0, 0, parent.nodeNo, key};
  WriteNode(index, node);
  index.current = node;
  if (wasLast) index.lastNode = toLeft ? parent.nodeNo : n;
  if (wasLast && !toLeft) index.header.lastRecNo = recNo;
  if (wasFirst && toLeft) index.header.firstRecNo = recNo;
  index.indexEOF = false;
  index.headerDirty = true;
}

bool StepNext(IndexState& index, const IndexHost& host) {
  if (host.RecCount() == 0) {
    index.indexBOF = true;
    index.indexEOF = true;
    return false;
  }
  if (index.current.nodeNo == kPositionNodeNo) {
    if (index.current.parentNode != 0) {
      index.indexEOF = true;
      return false;
    }
    MoveToFirst(index, host);
    return true;
  }
  index.indexEOF = index.current.keyRecNo == index.header.lastRecNo;
  index.indexBOF = false;
  if (index.indexEOF) return false;
  ind::NodeRef node;
  if (NeighbourOf(index, index.current, true, &node) == 0) {
    RaiseTreeDamage(index.fileName, "letzter Schlüssel nicht LastRecNo"_cp);
  }
  TakeCurrent(index, node);
  CountWalk(index, 1);
  return true;
}

bool StepPrev(IndexState& index, const IndexHost& host) {
  if (host.RecCount() == 0) {
    index.indexBOF = true;
    index.indexEOF = true;
    return false;
  }
  if (index.current.nodeNo == kPositionNodeNo) {
    index.indexEOF = false;
    if (index.current.parentNode <= 0) {
      index.indexBOF = true;
      return false;
    }
    index.indexBOF = false;
    FetchCurrent(index, index.current.parentNode);
    CountWalk(index, -1);
    return true;
  }
  index.indexBOF = index.current.keyRecNo == index.header.firstRecNo;
  index.indexEOF = false;
  if (index.indexBOF) return false;
  ind::NodeRef node;
  if (NeighbourOf(index, index.current, false, &node) == 0) {
    RaiseTreeDamage(index.fileName, "erster Schlüssel nicht FirstRecNo"_cp);
  }
  TakeCurrent(index, node);
  CountWalk(index, -1);
  return true;
}

bool SearchKey(IndexState& index, const IndexHost& host, const std::string& text) {
  const IndexProcessState& modes = IndexProcess();
  if (FoundNearby(index, host, text, modes.ExactMode ? std::string::npos : text.size())) {
    index.walk = 0;
    return true;
  }
  StepBound bound(index);
  int32_t nearest = 0;
  int32_t x = 1;
  for (;;) {
    ind::NodeRef node = PeekNode(index, x);
    if (modes.NearestMode && node.keyRecNo != 0) nearest = x;
    int c = CompareKeys(text, modes.ExactMode ? node.key : node.key.substr(0, text.size()));
    if (c == 0) break;
    int32_t child = c > 0 ? node.rightNode : node.leftNode;
    if (child <= 0) {
      if (nearest != 0) FetchCurrent(index, nearest);
      return false;
    }
    bound.Step();
    x = child;
  }
  index.walk = 0;
  FetchCurrent(index, x);
  std::size_t length = modes.ExactMode ? std::string::npos : text.size();
  while (StepPrev(index, host)) {
    if (Cut(index.current.key, length) != text) {
      StepNext(index, host);
      break;
    }
  }
  index.walk = 0;
  return true;
}

int32_t MoveToFirst(IndexState& index, const IndexHost& host) {
  if (host.RecCount() > 0) {
    FetchCurrent(index, OuterNode(index, false));
    index.walk = 0;
  }
  index.indexBOF = index.header.firstRecNo == 0;
  index.indexEOF = index.header.lastRecNo == 0;
  return index.current.keyRecNo;
}

int32_t MoveToLast(IndexState& index, const IndexHost& host) {
  if (host.RecCount() > 0) {
    int32_t last = KnownLastNode(index);
    if (last == 0) last = OuterNode(index, true);
    FetchCurrent(index, last);
    if (index.current.keyRecNo == index.header.lastRecNo) index.lastNode = last;
    index.walk = 0;
  }
  index.indexBOF = index.header.firstRecNo == 0;
  index.indexEOF = index.header.lastRecNo == 0;
  return index.current.keyRecNo;
}

void MoveAfterLast(IndexState& index, const IndexHost& host) {
  MoveToLast(index, host);
  index.indexEOF = true;
  int32_t last = index.current.nodeNo > 0 ? index.current.nodeNo : 0;
  index.current = ind::Node{0, kPositionNodeNo, 0, 0, last, {}};
  index.walk = 0;
}

void MoveBeforeFirst(IndexState& index) {
  index.current = ind::Node{0, kPositionNodeNo, 0, 0, 0, {}};
  index.indexBOF = true;
  index.indexEOF = true;
  index.walk = 0;
}

void DeleteCurrentNode(IndexState& index, const IndexHost& host) {
  index.lastNode = 0;
  ind::Node d = index.current;
  if (d.keyRecNo == index.header.firstRecNo) {
    StepNext(index, host);
    index.header.firstRecNo = index.current.keyRecNo;
    index.headerDirty = true;
    FetchCurrent(index, d.nodeNo);
  }
  if (d.keyRecNo == index.header.lastRecNo) {
    StepPrev(index, host);
    index.header.lastRecNo = index.current.keyRecNo;
    index.headerDirty = true;
    FetchCurrent(index, d.nodeNo);
  }
  if (d.nodeNo == 1 && (d.leftNode <= 0 || d.rightNode <= 0)) {
    if (d.leftNode <= 0 && d.rightNode <= 0) {
      RaiseTreeDamage(index.fileName, "Wurzel ohne Kinder bei mehreren Datensätzen"_cp);
    }
    d = RotateIntoRoot(index, d);
  }
  if (d.leftNode <= 0 && d.rightNode <= 0) {
    ind::Node parent = NodeAt(index, d.parentNode);
    if (!Relink(parent, d.nodeNo, 0)) RaiseDeleteError(index, "1644", true);
    WriteNode(index, parent);
    FreeNodeNumber(index, d.nodeNo, "1651", false);
  } else if (d.leftNode <= 0 || d.rightNode <= 0) {
    int32_t c = d.leftNode > 0 ? d.leftNode : d.rightNode;
    SetParent(index, c, d.parentNode);
    ind::Node parent = NodeAt(index, d.parentNode);
    if (!Relink(parent, d.nodeNo, c)) RaiseDeleteError(index, "1686", true);
    WriteNode(index, parent);
    FreeNodeNumber(index, d.nodeNo, "1692", false);
  } else {
    index.current = d;
    if (!StepNext(index, host)) RaiseDeleteError(index, "1708", true);
    ind::Node s = index.current;
    if (s.leftNode > 0) RaiseDeleteError(index, "1715", true);
    ind::Node parent = NodeAt(index, s.parentNode);
    if (!Relink(parent, s.nodeNo, s.rightNode)) RaiseDeleteError(index, "1738", true);
    WriteNode(index, parent);
    SetParent(index, s.rightNode, s.parentNode);
    ind::Node target = NodeAt(index, d.nodeNo);
    target.key = s.key;
    target.keyRecNo = s.keyRecNo;
    WriteNode(index, target);
    FreeNodeNumber(index, s.nodeNo, "1760", true);
  }
}

}  // namespace kavelo
