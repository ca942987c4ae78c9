#pragma once
// Checks the tree of an IND file (layout in engine/ind_format.h) against the invariants of
// the format, and optionally against the keys the table's records should have:
//   - Signature "1T", KeyLength 0..100, RecordCount equal to the table's record count;
//   - node 1 is the root (ParentNode 0); every child pointer is 0 or names a node inside the
//     file that carries its own record number as NodeNo and names its parent correctly (no
//     negative pointers, no node reached twice); every key's length byte is KeyLength;
//   - every key of a left subtree is less than its node's key, every key of a right subtree
//     greater than or equal to it, so that in-order is ascending;
//   - each table record 1..RecordCount has exactly one node, and FirstRecNo / LastRecNo name
//     the first and last record in key order; an empty table has node 1 without a record,
//     children, parent or key bytes.
//
// The file is walked once in key order through an IndexNodeStore (with a bounded block cache
// of the check's own) without a stack: a child is entered only from the node its ParentNode names,
// so the walk climbs back by the parent pointers and never meets a node twice. Its memory is
// a bit per table record (to see that each has one node) and the expected keys of one group
// of equal keys; the expected keys arrive sorted, from a vector or from a sort that spills to
// the build's work file (engine/ind_check_table.h).
// Used by the tests and by `kavelo-db check`.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kavelo {

class IndexSlots;

struct IndExpectedKey {
  int32_t recNo = 0;
  std::string key;  // after the option transformation, KeyLength bytes
};

struct IndCheckReport {
  std::vector<std::string> problems;  // empty when the file is sound
  std::vector<int32_t> order;         // the record numbers in key order, when asked for
  bool Sound() const { return problems.empty(); }
};

// The keys the table's records should have, handed out in ascending order of key.
class IndExpectedKeys {
 public:
  virtual ~IndExpectedKeys() = default;
  virtual int64_t Count() const = 0;
  // The next record and its key; false after the last. key stays valid until the next call.
  virtual bool Next(int32_t& recNo, std::string_view& key) = 0;
};

struct IndCheckOptions {
  int32_t tableRecCount = -1;           // < 0 skips the count check
  IndExpectedKeys* expected = nullptr;  // null skips the comparison with the table
  bool keepOrder = false;               // fills IndCheckReport::order
};

// Checks the file at path.
IndCheckReport CheckIndFile(const std::string& path, const IndCheckOptions& options);

// The same with the keys of a vector (any order) and the order kept: for tests.
IndCheckReport CheckIndFile(const std::string& path, int32_t tableRecCount,
                            const std::vector<IndExpectedKey>* expected);

// Checks the index open in slot of slots: its header as held in memory, its nodes as on disk.
IndCheckReport CheckOpenIndex(const IndexSlots& slots, int slot, int32_t tableRecCount,
                              const std::vector<IndExpectedKey>* expected);

}  // namespace kavelo
