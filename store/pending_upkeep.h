#pragma once
// What a stop left under way in the catalogue's folder (the current folder), for the commands
// that only read: they report it or refuse to go on, and leave finishing it to the program's
// start or kavelo-db reindex, which write. Nothing here writes.
//
//   KAVELO.GRP      a write group's commit (engine/commit_file.h): a CD's records are stored
//                   past the tables' counts that the headers do not count yet
//   <table>.UPD     a change of the table cut short (engine/upkeep_marker.h): its index files
//                   may be stale, records past its count are an unfinished append
//   KAVELO.JNL      a change that the journal holds (store/cd_journal.h)

#include <string>
#include <vector>

namespace kavelo {

struct PendingUpkeep {
  std::string file;      // the file that shows it, as in the folder
  std::string what;      // what was under way, German (code page 437)
  bool damaged = false;  // the file cannot be read whole: nothing finishes it by itself
};

// Everything under way in the folder, in the order above; an empty list when nothing is.
std::vector<PendingUpkeep> PendingUpkeeps();

// The line for one: the file, what was under way and how it is finished.
std::string PendingUpkeepLine(const PendingUpkeep& pending);

// True when a table's records past its count belong to a change under way (a commit file or
// the table's upkeep marker is present).
bool TailIsUnderWay(const std::string& tableFile);

}  // namespace kavelo
