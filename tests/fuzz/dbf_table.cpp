// Fuzz target: a DBF table of any field list opened with USE, walked both ways, visited by
// record number, and one record appended and changed, on files in memory.

#include "engine/dbf_table.h"

#include <vector>

#include "engine/editing.h"
#include "engine/engine_settings.h"
#include "engine/navigation.h"
#include "engine/record_mapping.h"
#include "engine/work_area.h"
#include "engine_run.h"
#include "fuzz_input.h"
#include "platform/memory_file_system.h"

namespace {

using namespace kavelo;

constexpr int kMaxSteps = 2000;

void Walk() {
  std::size_t bufferSize = 0;
  {
    std::unique_ptr<DbfTable> table = DbfTable::Open("T.DBF", "FUZZ");
    bufferSize = RecordMapping(table->Header().fields).BufferSize();
    table->Close("FUZZ");
  }
  std::vector<uint8_t> buffer(bufferSize);
  Select(1);
  USE("T", buffer.data(), buffer.size());
  int steps = 0;
  for (GoTop(); !dEOF() && steps < kMaxSteps; SKIP(1)) ++steps;
  for (GoBottom(); !dBOF() && steps < 2 * kMaxSteps; SKIP(-1)) ++steps;
  int32_t count = RecCount();
  if (count > 0) {
    GO(count);
    GO(1 + count / 2);
    REPLACE();
  }
  ClearRecord();
  Append();
  DeleteRec();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemoryFileSystem files;
  files.Put("T.DBF", fuzz::Bytes(data, size));
  fuzz::RunOnFiles(files, [&] {
    Settings().writeThrough = size % 2 == 0;
    Walk();
  });
  return 0;
}
