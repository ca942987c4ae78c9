#pragma once
// Checks the tree of an IND file (layout in engine/ind_format.h) against the invariants of
// the format, and optionally against the keys the table's records should have:
//   - Signature "1T", KeyLength 0..100, RecordCount equal to the table's record count;
//   - node 1 is the root (ParentNode 0); every node reached from it lies inside the file,
//     carries its own record number as NodeNo, names its parent correctly, is reached once
//     (no cycle, no shared child) and holds a key of KeyLength bytes;
//   - every key of a left subtree is less than its node's key, every key of a right subtree
//     greater than or equal to it, so that in-order is ascending;
//   - each table record 1..RecordCount has exactly one node (an empty table: node 1 without
//     a record), and FirstRecNo / LastRecNo name the first and last record in key order.
// Used by the tests and by `kavelo-db check`.

#include <cstdint>
#include <string>
#include <vector>

namespace kavelo {

class IndexSlots;

struct IndExpectedKey {
  int32_t recNo = 0;
  std::string key;  // after the option transformation, KeyLength bytes
};

struct IndCheckReport {
  std::vector<std::string> problems;  // empty when the file is sound
  std::vector<int32_t> order;         // the record numbers in key order
  bool Sound() const { return problems.empty(); }
};

// Checks the file at path. tableRecCount < 0 skips the count check; expected (may be null)
// lists the key of every record.
IndCheckReport CheckIndFile(const std::string& path, int32_t tableRecCount,
                            const std::vector<IndExpectedKey>* expected);

// Checks the index open in slot of slots: its header as held in memory, its nodes as on disk.
IndCheckReport CheckOpenIndex(const IndexSlots& slots, int slot, int32_t tableRecCount,
                              const std::vector<IndExpectedKey>* expected);

}  // namespace kavelo
