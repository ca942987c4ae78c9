#pragma once
// A write group: the appends to several tables that belong together (a CD and its songs)
// reach the disk as one unit instead of record by record, with a fixed number of flushes per
// group whatever the number of records.
//
// While a group is open the engine's write-through switch is off, so Append neither rewrites
// headers nor flushes. The new records stand past the header counts, where no one reads them
// (the next open for writing drops them, which the markers below prove to be right,
// engine/unfinished_append.h). The index files take the new keys at once, before the tables'
// headers count their records: so each table of the group carries its upkeep marker
// (engine/upkeep_marker.h) from the group's opening, and a stop makes whoever opens the
// catalogue next build its index files afresh. The area holds the
// marker past the commit until it is closed, which flushes the index files first
// (WorkArea::HoldGroupMarker): the index files are flushed once per run, not once per group.
//
// Commit makes the group one unit:
//   1. the records of every table that grew are flushed;
//   2. the commit file (engine/commit_file.h) with each such table's count before and after
//      is written beside the tables and flushed with its folder: from here on the group is
//      stored, and a stop is finished by FinishWriteGroup when the catalogue is opened next;
//   3. the tables' headers are written and flushed, then their index files' headers written;
//   4. the commit file is removed.
// That is two flushes per table that grew and two for the commit file, however many records
// the group holds. A group holds appends only: a record changed in place is not undone by a
// stop before the commit.
//
// A group may hold several units (several CDs, each with its songs): Mark notes the end of
// each. A kill before the commit loses the group's units; should a write fail on the way,
// CommitMarked keeps the units before the failure and only the one being written is lost.

#include <cstdint>
#include <vector>

namespace kavelo {

class WorkArea;

class WriteGroup {
 public:
  // Opens a group over the tables of areas (areas without a table are skipped); the switch
  // is turned off and the markers are made. The tables lie in one folder.
  explicit WriteGroup(std::vector<int> areas);
  WriteGroup(const WriteGroup&) = delete;
  WriteGroup& operator=(const WriteGroup&) = delete;
  // A group that was not committed (an error on the way) and is not Decided is taken out
  // again: its tables are cut back to their counts before it and their index files built
  // afresh from what is left, so that neither a close nor a later append counts its records;
  // should that fail too, the counts are back all the same and the markers stay for the next
  // open. Then the write-through switch is turned back to what it was.
  ~WriteGroup();

  // Makes the group durable as described above. An I/O failure is the engine error of the
  // operation "COMMIT".
  void Commit();
  // True once the commit file of Commit or CommitMarked is on the disk: the group is stored
  // from then on, even when a later step of the commit failed (whoever opens the catalogue
  // next finishes it), and it is never taken back.
  bool Decided() const { return decided_; }

  // Notes that the group as it stands now ends with a whole unit.
  void Mark();
  // After a failure on the way (the records past the last mark may be part of a unit): the
  // group as it stood at the last mark is made durable, the records past it are cut off and
  // the index files of each table that changed are built afresh, since the failed writes may
  // have left them part way (should a build fail, the markers stay for the next open). Returns
  // false and commits nothing when no unit was marked; the destructor then takes the group
  // back. A failure of the commit itself is its engine error: the marked units are stored when
  // it came after the commit file (Decided), else the group stays uncommitted. Only for a group
  // whose Commit was not Decided.
  bool CommitMarked();

 private:
  void TakeBack();
  // Builds the index files of area's table afresh, standing on its first record; true when
  // that worked.
  static bool RebuildIndexes(WorkArea& area, int32_t count);

  struct Member {
    int area;
    int32_t before;
    int32_t mark;  // the count at the last Mark (before until then)
  };
  std::vector<Member> members_;
  bool writeThrough_;
  bool committed_ = false;
  bool decided_ = false;
};

}  // namespace kavelo
