#include "store/table_layouts.h"

#include <gtest/gtest.h>

#include "engine/engine_error.h"
#include "engine/scratch_folder.h"
#include "platform/fault_file_system.h"

namespace kavelo {
namespace {

// A disk that fills up at any point of making the three tables leaves none of them (nor a
// file beside them), so the folder never looks like a catalogue that cannot be opened; with
// room enough all three are there.
TEST(CreateCatalogueTables, AFullDiskLeavesNoTableBehind) {
  testing::ScratchFolder folder;
  const char* const files[] = {"CD1.DBF", "CD2.DBF", "CDGAD.DBF",
                               "CD1.$$$", "CD2.$$$", "CDGAD.$$$"};
  for (uint64_t room : {0, 100, 321, 400, 645}) {  // the three take 646 bytes
    SCOPED_TRACE(room);
    FaultFileSystem faults(DefaultFileSystem());
    faults.FailWritesAfterBytes(room);
    SetFileSystem(&faults);
    EXPECT_THROW(CreateCatalogueTables(), EngineError);
    SetFileSystem(nullptr);
    for (const char* file : files) EXPECT_FALSE(DefaultFileSystem().Exists(file)) << file;
  }
  CreateCatalogueTables();
  for (const char* file : {"CD1.DBF", "CD2.DBF", "CDGAD.DBF"}) {
    EXPECT_TRUE(DefaultFileSystem().Exists(file)) << file;
  }
}

}  // namespace
}  // namespace kavelo
