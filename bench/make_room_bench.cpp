// Making room at number 1 of the large generated catalogue (80,000 CDs, 960,000 songs) for a
// run of 30,000 CDs (and their 360,000 songs), beside SQLite's UPDATE of the same numbers in
// one transaction on the same rows with the same six indexes (default settings). Each side
// runs in a process of its own on a fresh copy of its files, so that its time and its peak
// memory (the process's maximum resident set) are its own; the best of a few rounds counts.
//
//   bench_make_room_bench [run]     (run from the repository's folder, as `make bench` does)

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "child_outcome.h"
#include "command_output.h"
#include "engine/editing.h"
#include "engine/engine_error.h"
#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "sqlite_peer.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/cd_number.h"
#include "store/cd_records.h"
#include "store/engine_defaults.h"
#include "store/free_number_pool.h"
#include "store/make_room.h"

namespace {

namespace fs = std::filesystem;
using kavelo::bench::Keep;
using kavelo::bench::Outcome;
using kavelo::bench::Output;

constexpr int kRounds = 3;
constexpr int kSongsPerCd = 12;
constexpr int kFreeNumber = 90000;

std::string Number(int nr) {
  return kavelo::NumToStr(nr, kavelo::kCdNumberWidth);
}

void OpenCatalogue() {
  kavelo::EngineDefaults();
  kavelo::OpenCdTable();
  kavelo::OpenSongTable();
  kavelo::OpenGadTable();
  kavelo::Select(kavelo::kCdArea);
}

// In the catalogue of the current folder: number run + 1 made free, and a new CD with number
// 1 and its songs stored. Returns the request that makes room for it.
kavelo::RoomRequest Prepare(int run) {
  using namespace kavelo;
  OpenCatalogue();
  FIND(Number(run + 1));
  Buffers().Cd.Nr = Number(kFreeNumber);
  REPLACE();
  RenumberSongs(Number(run + 1), Number(kFreeNumber));
  ClearRecord();
  Buffers().Cd.Nr = Number(1);
  Buffers().Cd.Titel = "Neu";
  Append();
  RoomRequest request;
  request.keptCdRecNo = RecNo();
  request.number = 1;
  request.freeEnd = static_cast<int16_t>(run + 1);
  Select(kSongArea);
  for (int s = 1; s <= kSongsPerCd; ++s) {
    ClearRecord();
    Buffers().Song.CdNr = Number(1);
    Buffers().Song.SongNr = s;
    Append();
    request.keptSongRecNos.push_back(RecNo());
  }
  CloseAllAreas();
  return request;
}

void MakeRoomThere(const kavelo::RoomRequest& request) {
  OpenCatalogue();
  kavelo::MakeRoom(request);
  kavelo::CloseAllAreas();
}

void PrepareSqlite(const fs::path& catalogue) {
  kavelo::bench::LoadSqlite(catalogue, "cd.db");
  sqlite3* db = nullptr;
  sqlite3_open("cd.db", &db);
  kavelo::bench::Sql(db,
                     "CREATE INDEX cds_nr ON cds(nr); CREATE INDEX cds_titel ON cds(titel);"
                     "CREATE INDEX cds_interpret ON cds(interpret);"
                     "CREATE INDEX songs_nr ON songs(cdnr, songnr);"
                     "CREATE INDEX songs_titel ON songs(titel);"
                     "CREATE INDEX songs_interpret ON songs(interpret);");
  sqlite3_close(db);
}

void UpdateSqlite(int run) {
  sqlite3* db = nullptr;
  sqlite3_open("cd.db", &db);
  const std::string last = Number(run);
  const std::string sql =
      "BEGIN;"
      "UPDATE cds SET nr = printf('%5d', CAST(nr AS INTEGER) + 1) WHERE nr BETWEEN '    1' AND '" +
      last +
      "';"
      "UPDATE songs SET cdnr = printf('%5d', CAST(cdnr AS INTEGER) + 1) WHERE cdnr BETWEEN "
      "'    1' AND '" +
      last + "';COMMIT;";
  kavelo::bench::Sql(db, sql.c_str());
  sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv) {
  const int run = argc > 1 ? std::atoi(argv[1]) : 30000;
  const std::string source = Output("bash bench/catalogue.sh large");
  if (source.empty() || !fs::exists(fs::path(source) / "CD1.DBF")) {
    std::fprintf(stderr, "bench_make_room_bench: no catalogue (bench/catalogue.sh large)\n");
    return 1;
  }
  std::string pattern = (fs::temp_directory_path() / "kavelo-room-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return 1;
  const fs::path work = pattern;
  const fs::path prepared = work / "prepared";
  const fs::path round = work / "round";
  const fs::path sqlite = work / "sqlite";
  fs::copy(source, prepared, fs::copy_options::recursive);
  fs::create_directories(sqlite);
  const fs::path previous = fs::current_path();
  fs::current_path(prepared);
  const kavelo::RoomRequest request = Prepare(run);
  fs::current_path(previous);
  kavelo::bench::InChild("bench_make_room_bench", sqlite, [&] { PrepareSqlite(source); });
  fs::copy_file(sqlite / "cd.db", sqlite / "loaded.db");
  Outcome ours;
  Outcome peer;
  for (int r = 0; r < kRounds; ++r) {
    fs::remove_all(round);
    fs::copy(prepared, round, fs::copy_options::recursive);
    ::sync();
    Keep(ours,
         kavelo::bench::InChild("bench_make_room_bench", round, [&] { MakeRoomThere(request); }));
    fs::copy_file(sqlite / "loaded.db", sqlite / "cd.db", fs::copy_options::overwrite_existing);
    ::sync();
    Keep(peer, kavelo::bench::InChild("bench_make_room_bench", sqlite, [&] { UpdateSqlite(run); }));
  }
  std::printf("Make room at number 1 over %d CDs (large catalogue): %9.1f ms, peak %6.1f MB\n", run,
              ours.ms, ours.peakMb);
  std::printf("SQLite %s UPDATE of the same numbers in one transaction: %9.1f ms, peak %6.1f MB\n",
              sqlite3_libversion(), peer.ms, peer.peakMb);
  std::printf(
      "ratio ours / SQLite: %.2f (goal: at most 1.00), our peak %.1f MB (goal: at most "
      "16 MB); best of %d rounds each\n",
      ours.ms / peer.ms, ours.peakMb, kRounds);
  fs::remove_all(work);
  return 0;
}
