#include "engine/index_cursor.h"

#include <algorithm>

#include "engine/index_tree.h"
#include "platform/short_copy.h"

namespace kavelo {

IndexCursor::IndexCursor(const IndexState& index, int32_t recordCount)
    : index_(index),
      store_(*index.store),
      recordCount_(recordCount),
      // A whole walk: a step to each key, one down each link, one up each at most.
      stepLimit_(3 * static_cast<int64_t>(index.store->RecordsInFile()) + 3) {}

void IndexCursor::Step() {
  if (++steps_ > stepLimit_) RaiseTreeDamage(index_.fileName, "Kreis im Baum");
}

void IndexCursor::Read(int32_t n, const ind::NodeRef& node, Position* position) const {
  position->nodeNo = n;
  position->rightNode = node.rightNode;
  position->parentNode = node.parentNode;
  position->recNo = node.keyRecNo;
  if (node.keyRecNo < 0 || node.keyRecNo > recordCount_) {
    CheckedKeyRecNo(index_, node.keyRecNo, recordCount_);
  }
  position->keyLength = std::min(node.key.size(), position->key.size());
  CopyShort(position->key.data(), node.key.data(), position->keyLength);
}

void IndexCursor::Take(int32_t n, const ind::NodeRef& node) {
  Read(n, node, &at_);
  // A right child is where the next step goes: its record is fetched into the processor's
  // cache meanwhile, while the caller works on this key.
  if (at_.rightNode > 0) {
    if (const char* record = store_.Record(at_.rightNode)) __builtin_prefetch(record);
  }
}

void IndexCursor::Push(int32_t n, const ind::NodeRef& node) {
  if (stackSize_ == kReturnPoints) {
    stackBottom_ = (stackBottom_ + 1) % kReturnPoints;
    --stackSize_;
    stackCut_ = true;
  }
  Read(n, node, &stack_[(stackBottom_ + stackSize_) % kReturnPoints]);
  ++stackSize_;
}

void IndexCursor::ClearStack() {
  stackBottom_ = 0;
  stackSize_ = 0;
  stackCut_ = false;
}

int32_t IndexCursor::Leftmost(int32_t n, ind::NodeRef* node) {
  while (node->leftNode > 0) {
    Step();
    Push(n, *node);
    n = node->leftNode;
    *node = store_.Peek(n);
  }
  return n;
}

bool IndexCursor::First() {
  steps_ = 0;
  ClearStack();
  ind::NodeRef node = store_.Peek(1);
  const int32_t n = Leftmost(1, &node);
  Take(n, node);
  return PassEmptyNodes();
}

bool IndexCursor::Seek(std::string_view prefix) {
  steps_ = 0;
  ClearStack();
  // Each node the search goes left from holds a key not less than prefix: the last of them is
  // the first such key, the others are where the walk comes back to after it.
  for (int32_t x = 1; x > 0;) {
    Step();
    const ind::NodeRef node = store_.Peek(x);
    if (CompareKeys(node.key.substr(0, prefix.size()), prefix) >= 0) {
      Push(x, node);
      x = node.leftNode;
    } else {
      x = node.rightNode;
    }
  }
  at_.nodeNo = 0;
  if (stackSize_ == 0) return false;
  --stackSize_;
  at_ = stack_[(stackBottom_ + stackSize_) % kReturnPoints];
  return PassEmptyNodes();
}

bool IndexCursor::PassEmptyNodes() {
  if (at_.nodeNo > 0 && at_.recNo == 0) return Next();
  return at_.nodeNo > 0;
}

void IndexCursor::Climb() {
  int32_t child = at_.nodeNo;
  int32_t parent = at_.parentNode;
  at_.nodeNo = 0;
  while (parent > 0) {
    Step();
    const ind::NodeRef node = store_.Peek(parent);
    if (node.leftNode == child) {
      Take(parent, node);
      return;
    }
    child = parent;
    parent = node.parentNode;
  }
}

bool IndexCursor::Next() {
  if (at_.nodeNo <= 0) return false;
  do {
    Step();
    if (at_.rightNode > 0) {
      ind::NodeRef node = store_.Peek(at_.rightNode);
      const int32_t n = Leftmost(at_.rightNode, &node);
      Take(n, node);
    } else if (stackSize_ > 0) {
      --stackSize_;
      at_ = stack_[(stackBottom_ + stackSize_) % kReturnPoints];
    } else if (stackCut_) {
      Climb();
    } else {
      at_.nodeNo = 0;
    }
  } while (at_.nodeNo > 0 && at_.recNo == 0);
  return at_.nodeNo > 0;
}

}  // namespace kavelo
