#pragma once
// The side-by-side build of several index files of one table (BuildIndexFiles): this thread
// reads the table once and computes every file's keys, handing them in blocks to one thread
// per file, which sorts them and writes its file; this thread reports the activity and the
// progress while it waits, then commits the files in their order.

#include <cstddef>

#include "engine/index_build.h"
#include "engine/index_hooks.h"

namespace kavelo {

// Builds the n files of jobs (n <= kMaxWorkFiles, the table of two or more records) with the
// outcome BuildIndexFiles describes. False, with nothing written and nothing changed, when the
// threads cannot be started: the caller builds the files one after the other then.
bool BuildSideBySide(IndexHost& host, const IndexFileJob* jobs, std::size_t n,
                     const BuildOptions& options);

}  // namespace kavelo
