#include "cd_table_fixture.h"

#include <unistd.h>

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

namespace kavelo {

namespace {

std::vector<DbfField> CdFields() {
  return {{"NR", 'C', 5, 0},     {"TITEL", 'C', 40, 0}, {"INTERPRET", 'C', 30, 0},
          {"DAUER", 'C', 7, 0},  {"JAHR", 'C', 4, 0},   {"ART", 'C', 1, 0},
          {"ANZAHL", 'N', 3, 0}, {"STIL", 'C', 20, 0},  {"SONST", 'C', 30, 0}};
}

std::string RightAligned(int value, std::size_t width) {
  std::string text = std::to_string(value);
  return std::string(width - text.size(), ' ') + text;
}

}  // namespace

void CdTableTest::SetUp() {
  ResetProgramState();
  dir_ = std::filesystem::temp_directory_path() /
         ("kavelo_app_" + std::to_string(::getpid()) + "_" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
}

void CdTableTest::TearDown() {
  CloseAllAreas();
  ResetProgramState();
  std::filesystem::remove_all(dir_);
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
  if (count > 0) GO(1);
}

}  // namespace kavelo
