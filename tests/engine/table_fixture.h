#pragma once
// Test support for the table side: a temporary folder per test, the song layout of the
// catalogue (CD2.DBF) with its 81-byte buffer, and a clean engine state around every test.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/dbf_format.h"
#include "engine/engine_settings.h"
#include "engine/navigation.h"
#include "engine/work_area.h"
#include "engine/work_area_registry.h"
#include "platform/program_state.h"
#include "platform/pstr.h"
#include "scratch_folder.h"

namespace kavelo {

// A layout of the engine tests' own, in the shape of CD2.DBF: these tests check the engine
// without the catalogue (test_engine links no store/), so they cannot take store/'s layouts.
#pragma pack(push, 1)
struct SongBuffer {
  bool Deleted;
  int32_t SongNr;
  PStr<5> CdNr;
  PStr<30> Interpret;
  PStr<32> Titel;
  PStr<5> Dauer;
};
#pragma pack(pop)
static_assert(sizeof(SongBuffer) == 81);

inline std::vector<DbfField> SongFields() {
  return {{"SONGNR", 'N', 3, 0},
          {"CDNR", 'C', 5, 0},
          {"INTERPRET", 'C', 30, 0},
          {"TITEL", 'C', 32, 0},
          {"DAUER", 'C', 5, 0}};
}

// The record numbers visited by GoTop and SKIP(1) until the end, or by GoBottom and
// SKIP(-1) until the start.
inline std::vector<int32_t> WalkForward() {
  std::vector<int32_t> seen;
  for (GoTop(); !dEOF(); SKIP(1)) seen.push_back(RecNo());
  return seen;
}
inline std::vector<int32_t> WalkBackward() {
  std::vector<int32_t> seen;
  GoBottom();
  while (!dEOF()) {
    seen.push_back(RecNo());
    SKIP(-1);
    if (dBOF()) break;
  }
  return seen;
}

class TableTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }
  void TearDown() override {
    CloseAllAreas();
    ResetProgramState();
  }

  // The path of name (without extension) in the test's folder.
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // Creates table name with the song layout and appends the songs (number, title) in order,
  // then leaves it open in the current area bound to song_.
  void MakeSongs(const std::string& name, const std::vector<std::pair<int, std::string>>& songs);

  void SetSong(int nr, const std::string& cd, const std::string& performer,
               const std::string& title, const std::string& duration = "3:00") {
    song_.Deleted = false;
    song_.SongNr = nr;
    song_.CdNr = cd;
    song_.Interpret = performer;
    song_.Titel = title;
    song_.Dauer = duration;
  }

  testing::TempFolder folder_;
  const std::filesystem::path dir_{folder_.Path()};
  SongBuffer song_{};
};

}  // namespace kavelo
