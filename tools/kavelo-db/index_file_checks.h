#pragma once
// The check of the seven index files of the open catalogue, each against its table, which is
// open in its area without index files (kavelo-db check). Each file is opened as the program
// opens it, and its tree compared with the keys of its table's records (engine/ind_check_table.h).
// The walk of one file runs on a thread of its own beside the reading of the next table's keys,
// so two files are under way at once (a small table's files are walked one after the other); the
// lines are still said in the order of the files, a sound file as "NAME: in Ordnung (N Schlüssel)"
// on standard output, each problem as "NAME: ..." on standard error. The engine's read-only switch
// is on (two sorts at once each need a work file of their own).

#include <cstddef>

namespace kavelo {

// Returns the number of problems. An engine error that is not a finding ends the check after
// the lines of the files before it, as it would one file after the other.
std::size_t CheckIndexFiles();

}  // namespace kavelo
