#pragma once
// Building an IND file from a table: every record (deleted and filtered ones included) is
// read, its key collected with the record number, the pairs sorted (spilling to the work file
// "843~~567.$$$" in the current folder when they exceed the sort memory), and the nodes
// written as a balanced tree.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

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
  // Sort memory in bytes; past it the pairs spill to the work file.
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

}  // namespace kavelo
