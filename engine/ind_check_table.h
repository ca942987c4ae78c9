#pragma once
// Checks an IND file against its table as `kavelo-db check` does: the key of every record is
// computed in record order (the records are read with IndexHost::GoRecord, no index moves),
// the keys are sorted within the build's sort memory, spilling to its work file as the build
// does, and compared with the file as the check walks it once in key order
// (engine/ind_check.h). The memory used does not grow with the table beyond a bit per record.

#include <cstddef>

#include "engine/ind_check.h"
#include "engine/index_build.h"
#include "engine/index_hooks.h"
#include "engine/index_key.h"

namespace kavelo {

// Checks the file name.path against the table of host with keyFunction and name's options.
// The table stands on the record it stood on before. Engine errors of the table side (a
// record that cannot be read) and of the sort's work file go through RaiseEngineError;
// everything found in the index file is a problem of the report.
IndCheckReport CheckIndexAgainstTable(IndexHost& host, const KeyFunction& keyFunction,
                                      const IndexName& name,
                                      std::size_t sortMemory = kSortMemoryCap);

}  // namespace kavelo
