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

namespace kavelo {

// Called once per record read while collecting and once per node written.
using BuildProgress = std::function<void()>;

struct BuildOptions {
  // Sort memory in bytes; past it the pairs spill to the work file.
  std::size_t sortMemory = 9 * 65536;
  BuildProgress progress;
};

// Writes the index file name.path for the table of host with keyFunction and name's options.
// The table is left on a record the caller re-positions. Errors go through the engine's
// error path; an unfinished build never leaves a file that opens as a finished one.
void BuildIndexFile(IndexHost& host, const KeyFunction& keyFunction, const IndexName& name,
                    const BuildOptions& options);

}  // namespace kavelo
