#pragma once
// Writes N >= 1 sorted pairs as the nodes of an IND file (layout in ind_format.h): a balanced
// binary tree whose root is node 1.
//
// Place(lo, hi, n, parent) makes pairs lo..hi the subtree rooted at node n: its root is the
// middle pair (lo + hi) / 2, moved back to the first of several equal keys so that equal keys
// lie to its right; when the node is made, its left child gets the next node number and then
// its right child the one after; then the left subtree is placed, then the right one. The
// numbers below any node n are therefore one block, handed out right after n's own sibling:
// the children of n first, then the left subtree's, then the right subtree's. A subtree whose
// block fits the buffer is placed there whole and written with one write (and its root with
// another); the nodes above such subtrees are written one by one. The in-order sequence of the
// tree is the sorted sequence of the pairs.
//
// Pairs handed out by a stream (SortedPairs::Streamed) are placed in ascending order: the
// subtrees above the blocks are taken with their middle pair as root, which holds unless that
// pair's key equals the key before it; then the stream is stopped and the tree is placed again
// from the pairs reached by position. The nodes are counted once either way.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/ind_format.h"
#include "engine/index_file_writer.h"
#include "engine/pair_sorter.h"

namespace kavelo {

class TreeWriter {
 public:
  // buffer/bufferBytes: memory for the node blocks. onNode (may be empty) is called once per
  // node made.
  TreeWriter(SortedPairs& pairs, IndexFileWriter& out, int keyLength, char* buffer,
             std::size_t bufferBytes, std::function<void()> onNode);
  TreeWriter(const TreeWriter&) = delete;
  TreeWriter& operator=(const TreeWriter&) = delete;

  // Places and writes every pair.
  void Write();
  // The record numbers of the first and the last pair, known after Write.
  int32_t FirstRecNo() const { return firstRecNo_; }
  int32_t LastRecNo() const { return lastRecNo_; }

 private:
  // True when the subtree of lo..hi is placed in one block.
  bool FitsBlock(int32_t lo, int32_t hi) const;
  // Places lo..hi below node n, reading the pairs by position.
  void PlaceLarge(int32_t lo, int32_t hi, int32_t n, int32_t parent);
  // Places lo..hi below node n from the stream; false as soon as a middle pair's key equals
  // the key before it.
  bool PlaceStreamed(int32_t lo, int32_t hi, int32_t n, int32_t parent);
  // Places the block of lo..hi below node n: pairs holds them (pair lo first); node n goes to
  // root, nodes blockBase + 1 ... to the buffer; then both are written.
  void PlaceBlock(const char* pairs, int32_t lo, int32_t hi, int32_t n, int32_t parent);
  void PlaceInBlock(const char* pairs, int32_t first, int32_t lo, int32_t hi, int32_t n,
                    int32_t parent, char* root, int32_t blockBase);
  // Makes node n from the pair at position.
  void MakeNode(char* out, const char* pair, int32_t position, int32_t n, int32_t right,
                int32_t left, int32_t parent);

  SortedPairs& pairs_;
  IndexFileWriter& out_;
  int keyLength_;
  std::size_t pairSize_;
  std::size_t nodeSize_;
  char* buffer_;
  std::size_t bufferNodes_;
  std::function<void()> onNode_;
  int32_t counter_ = 1;
  int64_t made_ = 0;                       // nodes made in this placing
  int64_t reported_ = 0;                   // nodes already reported to onNode by a stopped placing
  char lastKey_[ind::kMaxKeyLength] = {};  // the key of the pair placed last from the stream
  int32_t firstRecNo_ = 0;
  int32_t lastRecNo_ = 0;
};

}  // namespace kavelo
