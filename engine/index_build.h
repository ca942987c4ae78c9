#pragma once
// Building IND files from a table: every record (deleted and filtered ones included) is read,
// its key collected with the record number, the pairs sorted (spilling to the work file
// "843~~567.$$$" in the current folder when they exceed the sort memory), and the nodes
// written as a balanced tree. Several files of one table are built side by side: one read of
// the table feeds the keys of all of them, and each is sorted and written in a thread of its
// own.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/index_hooks.h"
#include "engine/index_key.h"
#include "engine/progress_window.h"

namespace kavelo {

// The activity indicator's step.
using BuildActivity = std::function<void()>;
// Receives the console progress texts as written to the text console (code page 437; "\r"
// returns to the start of the line).
using ConsoleText = std::function<void(const std::string&)>;

// The sort memory on this platform: the cap of 9 x 65,536 bytes always applies.
inline constexpr std::size_t kSortMemoryCap = 9 * 65536;

struct BuildOptions {
  // Sort memory in bytes of each file's build; past it the pairs spill to the work file.
  std::size_t sortMemory = kSortMemoryCap;
  // The activity indicator: stepped once per record read, once per sorted run or merge
  // buffer, once per node written.
  BuildActivity activity = ActivityTick;
  // Where the console progress texts go while the engine's console progress switch is on;
  // empty: the bottom row of the text console.
  ConsoleText console;
};

// Writes the index file name.path for the table of host with keyFunction and name's options:
// every record 1..RecCount() (deleted and filtered ones included) gets a node, the tree is
// balanced, the header is complete. The records are read with host.GoRecord, which reports
// each read to the installed read progress callback; the build calls that callback once more
// for every node it writes when the table has two or more records. Afterwards the table
// stands on the record it stood on before. Errors go through RaiseEngineError: 214 when the
// file is open as an index in any work area (the file is untouched), 216 for a key of another
// length (or longer than 100), 217 when the sort memory is too small, 254 for a failure of the
// work file, the DOS I/O result when the index file cannot be written. A build that fails
// leaves neither the new file nor an older one of that name, so that nothing half-built or
// stale can be opened as the index; the work file is gone as well.
void BuildIndexFile(IndexHost& host, const KeyFunction& keyFunction, const IndexName& name,
                    const BuildOptions& options);

// One file of BuildIndexFiles.
struct IndexFileJob {
  KeyFunction keyFunction;
  IndexName name;
};

// Whether BuildIndexFiles builds files index files of a table of count records side by side:
// two or more files and records, the switch Settings().sideBySideBuilds on, the console
// progress texts (which tell one build's steps) off, and the machine's own file system in use
// (a test's file system counts the calls in their order).
bool BuildsSideBySide(std::size_t files, int32_t count);

// The steps BuildIndexFiles reports to the read progress callback for files index files of a
// table of count records: a record read per read of the table and a node per record and file.
int64_t IndexBuildSteps(std::size_t files, int32_t count);

// Builds the files of jobs from the table of host, each to the same bytes as BuildIndexFile
// builds it. Side by side (BuildsSideBySide) the table is read once in this thread, which
// computes the keys of every file; the i-th file (from 0) is sorted within options.sortMemory,
// spilling to the work file WorkFileName(i), and written in a thread of its own. This thread
// alone calls the read progress callback (once per record read and once per node written) and
// steps the activity (once per record read and, while the files are sorted and written, once
// per report of their steps, every 20 ms or so). Otherwise the files are built one after the
// other. Either way the outcome is that of building them one after the other: the files
// before the first one that fails are complete, that one's error is raised and it leaves
// neither the new file nor an older one of its name, the files after it are left as they
// were, and no work file remains.
void BuildIndexFiles(IndexHost& host, const std::vector<IndexFileJob>& jobs,
                     const BuildOptions& options);

}  // namespace kavelo
