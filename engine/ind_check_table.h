#pragma once
// Checks an IND file against its table as `kavelo-db check` does: the key of every record is
// computed in record order (the records are read with IndexHost::GoRecord, no index moves),
// the keys are sorted within the build's sort memory, spilling to its work file as the build
// does, and compared with the file as the check walks it once in key order
// (engine/ind_check.h). The memory used does not grow with the table beyond a bit per record.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/build_work_file.h"
#include "engine/ind_check.h"
#include "engine/index_build.h"
#include "engine/index_hooks.h"
#include "engine/index_key.h"
#include "engine/pair_sorter.h"

namespace kavelo {

// Checks the file name.path against the table of host with keyFunction and name's options.
// The table stands on the record it stood on before. Engine errors of the table side (a
// record that cannot be read) and of the sort's work file go through RaiseEngineError;
// everything found in the index file is a problem of the report.
IndCheckReport CheckIndexAgainstTable(IndexHost& host, const KeyFunction& keyFunction,
                                      const IndexName& name,
                                      std::size_t sortMemory = kSortMemoryCap);

// The same check in its two halves, so that the walk of one file can run beside the reading
// of the next table's keys. The constructor reads the table's keys into the sort (it uses the
// engine's work areas and buffers, so it runs where the engine runs); Finish sorts them,
// walks the file and gives back the sort's memory and work file. Finish touches no state of
// the engine (it reads the index file and the sort's work file only), so it may run on
// another thread once the constructor has returned, while the engine goes on with other
// work; it is called once. Two checks under way at once need the engine's read-only switch,
// under which each sort makes a work file of its own in the temporary folder
// (engine/build_work_file.h); without it they would share the one work file of the current
// folder. The errors are those of CheckIndexAgainstTable, each raised by the half that meets
// it.
class IndTableCheck {
 public:
  IndTableCheck(IndexHost& host, const KeyFunction& keyFunction, const IndexName& name,
                std::size_t sortMemory = kSortMemoryCap);
  IndTableCheck(const IndTableCheck&) = delete;
  IndTableCheck& operator=(const IndTableCheck&) = delete;
  ~IndTableCheck();

  IndCheckReport Finish();

 private:
  std::string path_;
  IndCheckOptions options_;
  int keyLength_ = -1;
  std::string problem_;  // a key of the wrong length: the file is then only walked
  std::unique_ptr<BuildWorkFile> workFile_;
  std::unique_ptr<PairSorter> sorter_;
};

}  // namespace kavelo
