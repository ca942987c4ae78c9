#pragma once
// Walking and changing the tree of one open index: node access, the key of the current
// record, descent and insertion, successor and predecessor, the search of FIND, first and
// last key, the position after the last key, and node deletion.
//
// Every loop over the tree is bounded by the number of records in the file; a tree that
// would need more steps (a cycle) is reported as damaged (error 254) instead of hanging.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/index_state.h"

namespace kavelo {

// Byte-wise unsigned comparison; a prefix is less than the longer key.
int CompareKeys(std::string_view a, std::string_view b);

// Node n of the index (n >= 1), through the node cache when the index has one. Node 0 is
// the internal error 254. The reference stays valid until the next write.
const ind::Node& NodeAt(IndexState& index, int32_t n);
// Node n read in place, for walks that only look: valid until the next node access or write.
ind::NodeRef PeekNode(IndexState& index, int32_t n);
// recNo, a key's record number, when the table of recordCount records holds it (0, the record
// of no key, included); otherwise the damaged tree is raised (error 222).
int32_t CheckedKeyRecNo(const IndexState& index, int32_t recNo, int32_t recordCount);
// Makes node n current.
void FetchCurrent(IndexState& index, int32_t n);
// Makes the node PeekNode just gave current.
void TakeCurrent(IndexState& index, const ind::NodeRef& node);
// Writes node (to record node.nodeNo) and sets HeaderDirty.
void WriteNode(IndexState& index, const ind::Node& node);
// Writes the header when HeaderDirty, then clears it.
void WriteHeaderIfDirty(IndexState& index);

// The key of the current record: KeyFunction with the index's option applied. A key of
// another length than KeyLength is error 216; tag names the operation (" [GO]") or is empty.
std::string CurrentRecordKey(IndexState& index, std::string_view tag);
// The same in the index's key room, valid until the index takes a key again.
std::string_view CurrentRecordKeyView(IndexState& index, std::string_view tag);

// Inserts key for the current record of host (first record of the table: node 1 is written
// fresh). The new node becomes current.
void InsertKey(IndexState& index, const IndexHost& host, const std::string& key);

// In-order successor / predecessor with the position flags; true when the index moved.
bool StepNext(IndexState& index, const IndexHost& host);
bool StepPrev(IndexState& index, const IndexHost& host);

// Looks for text (already transformed and cut to KeyLength); node keys are cut to the text's
// length unless ExactMode. When the first match is the node the index stands on or the one
// after it, a step finds it; otherwise a descent from node 1. On a match the index stands on the
// first matching key in key order and the result is true; on a miss it returns to the node it stood
// on (NearestMode: to the last real node passed) and the result is false.
bool SearchKey(IndexState& index, const IndexHost& host, const std::string& text);

// The leftmost / rightmost node (when the table has records); then IndexBOF and IndexEOF are
// set only for an empty index. Returns the KeyRecNo the index stands on.
int32_t MoveToFirst(IndexState& index, const IndexHost& host);
int32_t MoveToLast(IndexState& index, const IndexHost& host);

// PositionNode (NodeNo -1, never written) current: after the last key, naming the last node as
// its parent, with IndexEOF set; or before the first key (parent 0, both flags set, the last
// key not searched).
void MoveAfterLast(IndexState& index, const IndexHost& host);
void MoveBeforeFirst(IndexState& index);

// Deletes the current node (which holds a record of a table with more than one record),
// keeping node 1 the root; the freed number goes to FreeNodeNo.
void DeleteCurrentNode(IndexState& index, const IndexHost& host);

}  // namespace kavelo
