#pragma once
// IndexCursor: a forward walk over the keys of one open index in key order, read straight from
// its nodes (the index's node store and block pool), without moving the index or its work
// area. For a pass over a whole index (an export, a merge of two indexes) it costs a node
// record per step and no record read, where SKIP also reads and maps every record.
//
// The walk is the in-order sequence of the tree through its child links; nodes without a record
// (the root of an empty index) are passed over. The nodes the walk has gone left from, the
// ones it comes back to, are kept on a stack (the last kReturnPoints of them), so that coming
// back to one is a step, not a climb up the parent links that reads every node on the way.
// Past the stack's depth (a tree grown as a list to the left) the walk climbs all the same.
// The keys are compared as they are stored, byte by byte (CompareKeys). A walk that would take
// more steps than three times the nodes its file holds (a circle in the links) is reported as
// a damaged tree, and so is a node that is not where its number says (IndexNodeStore::Peek),
// as the index's own walks report them.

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
  bool OnKey() const { return at_.nodeNo > 0; }
  int32_t RecNo() const { return at_.recNo; }
  std::string_view Key() const { return {at_.key.data(), at_.keyLength}; }

 private:
  static constexpr std::size_t kReturnPoints = 64;

  // A node as the walk needs it.
  struct Position {
    int32_t nodeNo = 0;
    int32_t rightNode = 0;
    int32_t parentNode = 0;
    int32_t recNo = 0;
    std::size_t keyLength = 0;
    std::array<char, ind::kMaxKeyLength> key{};
  };

  // Node n, read as node, as a position.
  void Read(int32_t n, const ind::NodeRef& node, Position* position) const;
  // Makes node n, just read as node, the cursor's position.
  void Take(int32_t n, const ind::NodeRef& node);
  // Keeps node n, read as node, as the point to come back to after its left subtree.
  void Push(int32_t n, const ind::NodeRef& node);
  // Starts the stack afresh.
  void ClearStack();
  // The leftmost node of the subtree below n, which was read as node; the nodes on the way
  // are pushed.
  int32_t Leftmost(int32_t n, ind::NodeRef* node);
  // The next node by the parent links from the position (nodeNo 0: none).
  void Climb();
  // Moves past nodes without a record; false when none with a record follows.
  bool PassEmptyNodes();
  void Step();

  const IndexState& index_;
  IndexNodeStore& store_;
  Position at_;
  std::array<Position, kReturnPoints> stack_;
  std::size_t stackBottom_ = 0;  // a ring: the oldest entry leaves when a new one finds it full
  std::size_t stackSize_ = 0;
  bool stackCut_ = false;  // entries have left the bottom
  int32_t recordCount_;
  int64_t steps_ = 0;
  int64_t stepLimit_ = 0;
};

}  // namespace kavelo
