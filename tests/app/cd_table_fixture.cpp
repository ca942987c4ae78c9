/*
 * Builds the CD table the shell tests run on and wraps each test in a program state reset. USE
 * binds cd_ to the new table, so MakeCds fills cd_ and appends it once per CD.
 */
#include "cd_table_fixture.h"

#include <vector>

#include "engine/dbf_format.h"
#include "engine/dbf_table.h"
#include "engine/editing.h"
#include "engine/engine_settings.h"
#include "engine/navigation.h"
#include "engine/work_area.h"
#include "engine/work_area_registry.h"
#include "platform/program_state.h"
#include "record/entry_flags.h"
#include "record/record_window_state.h"
#include "store/table_layouts.h"

namespace kavelo {

namespace {

// The number must fit the width, as the subtraction is unsigned. 7 in width 5 becomes four blanks
// and "7".
std::string RightAligned(int value, std::size_t width) {
  std::string text = std::to_string(value);
  return std::string(width - text.size(), ' ') + text;
}

}  // namespace

void CdTableTest::SetUp() {
  ResetProgramState();
}

void CdTableTest::TearDown() {
  CloseAllAreas();
  ResetProgramState();
}

void CdTableTest::MakeCds(int count) {
  std::string path = (dir_ / "CD1").string();
  DbfTable::Create(TableFileName(path), CdFields(), kDbfCodePage437, "TEST");
  Select(1);
  USE(path, &cd_, sizeof cd_);
  for (int n = 1; n <= count; ++n) {
    cd_ = CdRecord{};
    cd_.Nr = RightAligned(n, 5);
    cd_.Titel = "Titel " + std::to_string(n);
    cd_.Art = "C";
    cd_.AnzahlTitel = n;
    Append();
  }
  // Appending ends on the last record, while tests count their moves from record 1; an empty table
  // has no record to go to.
  if (count > 0) GO(1);
}

}  // namespace kavelo
