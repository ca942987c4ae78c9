#pragma once
// A write group: the writes to several tables that belong together (a CD and its songs)
// reach the disk as one unit instead of record by record.
//
// While a group is open the engine's write-through switch is off, so Append, REPLACE and
// DeleteRec neither rewrite headers nor flush. Commit then makes the group durable, table by
// table in the order the areas were named: the table's records are flushed, its header
// (date, record count) is written and flushed, and the headers of its open index files are
// written. So a record count on disk never runs ahead of the records it counts, and a crash
// loses at most the group that was not yet committed; the first table named is the one whose
// count decides whether the group is there (the CD before its songs: a crash between the two
// leaves a CD whose songs are missing, never songs that a later CD of the same number would
// inherit). The index files are written but not flushed: after an end of the program alone
// they match the tables; after a power cut their counts may lag behind the tables', and
// whoever opens the catalogue next builds them afresh from the tables.

#include <vector>

namespace kavelo {

class WriteGroup {
 public:
  // Opens a group over the tables of areas (in commit order); the switch is turned off.
  explicit WriteGroup(std::vector<int> areas);
  WriteGroup(const WriteGroup&) = delete;
  WriteGroup& operator=(const WriteGroup&) = delete;
  // Turns the write-through switch back to what it was; what was not committed stays
  // unflushed until the next commit, flush or close.
  ~WriteGroup();

  // Flushes the group as described above. An I/O failure is the engine error of the
  // operation "COMMIT".
  void Commit();

 private:
  std::vector<int> areas_;
  bool writeThrough_;
};

}  // namespace kavelo
