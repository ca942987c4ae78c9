#include "engine/index_cursor.h"

#include <algorithm>

#include "engine/index_tree.h"
#include "platform/short_copy.h"

namespace kavelo {

IndexCursor::IndexCursor(const IndexState& index, int32_t recordCount)
    : index_(index),
      store_(*index.store),
      recordCount_(recordCount),
      // A whole walk goes down every link once and up once.
      stepLimit_(2 * static_cast<int64_t>(index.store->RecordsInFile()) + 2) {}

void IndexCursor::Step() {
  if (++steps_ > stepLimit_) RaiseTreeDamage(index_.fileName, "Kreis im Baum");
}

void IndexCursor::Take(int32_t n, const ind::NodeRef& node) {
  nodeNo_ = n;
  rightNode_ = node.rightNode;
  parentNode_ = node.parentNode;
  recNo_ = node.keyRecNo;
  if (recNo_ < 0 || recNo_ > recordCount_) CheckedKeyRecNo(index_, recNo_, recordCount_);
  keyLength_ = std::min(node.key.size(), key_.size());
  CopyShort(key_.data(), node.key.data(), keyLength_);
  // The next step reads the right child, else the parent: its record is fetched into the
  // processor's cache meanwhile, while the caller works on this key.
  const int32_t next = rightNode_ > 0 ? rightNode_ : parentNode_;
  if (next > 0) {
    if (const char* record = store_.Record(next)) __builtin_prefetch(record);
  }
}

int32_t IndexCursor::Leftmost(int32_t n, ind::NodeRef* node) {
  while (node->leftNode > 0) {
    Step();
    n = node->leftNode;
    *node = store_.Peek(n);
  }
  return n;
}

bool IndexCursor::First() {
  steps_ = 0;
  ind::NodeRef node = store_.Peek(1);
  const int32_t n = Leftmost(1, &node);
  Take(n, node);
  return PassEmptyNodes();
}

bool IndexCursor::Seek(std::string_view prefix) {
  steps_ = 0;
  int32_t found = 0;
  ind::NodeRef foundNode;
  for (int32_t x = 1; x > 0;) {
    Step();
    ind::NodeRef node = store_.Peek(x);
    if (CompareKeys(node.key.substr(0, prefix.size()), prefix) >= 0) {
      found = x;
      foundNode = node;
      x = node.leftNode;
    } else {
      x = node.rightNode;
    }
  }
  if (found == 0) {
    nodeNo_ = 0;
    return false;
  }
  Take(found, foundNode);
  return PassEmptyNodes();
}

bool IndexCursor::PassEmptyNodes() {
  if (nodeNo_ > 0 && recNo_ == 0) return Next();
  return nodeNo_ > 0;
}

bool IndexCursor::Next() {
  if (nodeNo_ <= 0) return false;
  do {
    if (rightNode_ > 0) {
      Step();
      ind::NodeRef node = store_.Peek(rightNode_);
      const int32_t n = Leftmost(rightNode_, &node);
      Take(n, node);
      continue;
    }
    // Up to the first ancestor reached from its left side.
    int32_t child = nodeNo_;
    int32_t parent = parentNode_;
    nodeNo_ = 0;
    while (parent > 0) {
      Step();
      ind::NodeRef node = store_.Peek(parent);
      if (node.leftNode == child) {
        Take(parent, node);
        break;
      }
      child = parent;
      parent = node.parentNode;
    }
  } while (nodeNo_ > 0 && recNo_ == 0);
  return nodeNo_ > 0;
}

}  // namespace kavelo
