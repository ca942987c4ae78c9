// Fuzz target: CDP.INI of any content read at start (with a CD table of a few records open)
// and written back at exit, on files in memory; a file the program wrote is read and written
// again byte for byte.

#include "store/settings_file.h"

#include <cstdlib>

#include "engine/editing.h"
#include "engine/engine_settings.h"
#include "engine/table_files.h"
#include "engine/work_area.h"
#include "engine_run.h"
#include "fuzz_input.h"
#include "platform/memory_file_system.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/table_layouts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kavelo;
  MemoryFileSystem files;
  fuzz::RunOnFiles(files, [&] {
    CreateTable("CD1", CdFields());
    Select(kCdArea);
    USE("CD1", &Buffers().Cd, sizeof Buffers().Cd);
    for (int i = 0; i < static_cast<int>(size % 4); ++i) {
      ClearRecord();
      Append();
    }
    files.Put(kSettingsFileName, fuzz::Bytes(data, size));
    // The first round makes the file one the program wrote (a file too short to hold the
    // settings gives the defaults, whose record number the next reading limits to the table);
    // from then on reading and writing it again changes no byte.
    SettingsFile(true);
    SettingsFile(false);
    SettingsFile(true);
    SettingsFile(false);
    const std::string written = files.Get(kSettingsFileName);
    SettingsFile(true);
    SettingsFile(false);
    if (files.Get(kSettingsFileName) != written) std::abort();
  });
  return 0;
}
