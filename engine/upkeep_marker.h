#pragma once
// The upkeep marker of a table: an empty file "<table file>.UPD" beside the table that exists
// while a REPLACE changes a record and its index files, or a Pack moves records before it
// builds the index files again. Both write records in place before the index files follow;
// a kill between those writes leaves index files whose counts may still fit the table but
// whose keys do not. Whoever opens the catalogue and
// finds the marker knows that the table's index files may be stale and builds them afresh.
// An Append that goes through at once holds the marker too, from before its record is written
// until its header and index files are: a stop in between leaves a record past the table's
// count, which the marker shows to be an unfinished append (unfinished_append.h). The appends
// of a write group do not go through at once; the group makes the markers of its tables, see
// engine/write_group.h.

#include <string>

namespace kavelo {

inline constexpr char kUpkeepMarkerSuffix[] = ".UPD";

// The marker's name for the table file at tablePath.
std::string UpkeepMarkerName(const std::string& tablePath);

// Made before the first write of a change, removed by Done() once every write of it is on
// the disk. When the change fails part way the marker stays. Does nothing when active is
// false (no index files, or writes not going through).
class UpkeepMarker {
 public:
  // tag: the operation's name for the text of an engine error.
  UpkeepMarker(const std::string& tablePath, bool active, std::string tag);
  UpkeepMarker(const UpkeepMarker&) = delete;
  UpkeepMarker& operator=(const UpkeepMarker&) = delete;
  // An I/O error when the marker cannot be removed, so that no later change is taken for
  // an interrupted one without notice.
  void Done();

 private:
  std::string name_;
  std::string tag_;
  bool active_;
};

}  // namespace kavelo
