#pragma once
// IndexCursor: a forward walk over the keys of one open index in key order, read straight from
// its nodes (the index's node store and block pool), without moving the index or its work
// area. For a pass over a whole index (an export, a merge of two indexes) it costs a node
// record per step and no record read, where SKIP also reads and maps every record.
//
// The walk is the in-order sequence of the tree through its child and parent links; nodes
// without a record (the root of an empty index) are passed over. The keys are compared as they
// are stored, byte by byte (CompareKeys). A walk that would take more steps than twice the nodes
// its file holds (a circle in the links) is reported as a damaged tree, and so is a node that
// is not where its number says (IndexNodeStore::Peek), as the index's own walks report them.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/ind_format.h"
#include "engine/index_state.h"

namespace kavelo {

class IndexCursor {
 public:
  // index of a table of recordCount records: a key whose record number lies outside it is a
  // damaged tree (CheckedKeyRecNo).
  IndexCursor(const IndexState& index, int32_t recordCount);
  IndexCursor(const IndexCursor&) = delete;
  IndexCursor& operator=(const IndexCursor&) = delete;

  // Moves to the first key; false when the index holds none.
  bool First();
  // Moves to the first key that is not less than prefix once cut to prefix's length (the key
  // a FIND of prefix stands on); false when there is none.
  bool Seek(std::string_view prefix);
  // Moves to the next key; false at the end (the cursor then stands on none).
  bool Next();

  // Whether the cursor stands on a key, and that key's record number and bytes (valid until
  // the cursor moves).
  bool OnKey() const { return nodeNo_ > 0; }
  int32_t RecNo() const { return recNo_; }
  std::string_view Key() const { return {key_.data(), keyLength_}; }

 private:
  // Makes node n, just read as node, the cursor's position.
  void Take(int32_t n, const ind::NodeRef& node);
  // The leftmost node of the subtree below n, which was read as node.
  int32_t Leftmost(int32_t n, ind::NodeRef* node);
  // Moves past nodes without a record; false when none with a record follows.
  bool PassEmptyNodes();
  void Step();

  const IndexState& index_;
  IndexNodeStore& store_;
  int32_t nodeNo_ = 0;
  int32_t rightNode_ = 0;
  int32_t parentNode_ = 0;
  int32_t recNo_ = 0;
  std::size_t keyLength_ = 0;
  std::array<char, ind::kMaxKeyLength> key_{};
  int32_t recordCount_;
  int64_t steps_ = 0;
  int64_t stepLimit_ = 0;
};

}  // namespace kavelo
