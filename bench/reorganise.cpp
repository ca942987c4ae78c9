// The reorganisation of the large generated catalogue (80,000 CDs, 960,000 songs) with its
// records in a shuffled order, beside SQLite's VACUUM plus three CREATE INDEX (the song
// table's number, title and performer) on the same rows, in the same run. Each side runs in
// a process of its own on a fresh copy of its files, so that its time and its peak memory
// (the process's maximum resident set) are its own; the best of a few rounds counts.
//
//   bench_reorganise [large|small]     (run from the repository's folder, as `make bench` does)

#include "store/reorganise.h"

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
#include "engine/engine_error.h"
#include "engine/work_area.h"
#include "sqlite_peer.h"
#include "store/catalog_tables.h"
#include "store/engine_defaults.h"

namespace {

namespace fs = std::filesystem;
using kavelo::bench::Keep;
using kavelo::bench::Outcome;
using kavelo::bench::Output;

constexpr int kRounds = 3;

void MustRun(const std::string& command) {
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "bench_reorganise: failed: %s\n", command.c_str());
    std::exit(1);
  }
}

std::string Quoted(const fs::path& p) {
  return "'" + p.string() + "'";
}

// The program's reorganisation on the catalogue in the current folder.
void Reorganise() {
  try {
    kavelo::EngineDefaults();
    kavelo::OpenCdTable();
    kavelo::OpenSongTable();
    kavelo::OpenGadTable();
    kavelo::Select(kavelo::kCdArea);
    kavelo::Reorganise();
    kavelo::CloseAllAreas();
  } catch (const kavelo::EngineError& e) {
    std::fprintf(stderr, "engine error %d: %s\n", e.Code(), e.Text().c_str());
    ::_exit(1);
  }
}

// VACUUM and the three song indexes, with SQLite's default settings.
void RebuildSqlite() {
  sqlite3* db = nullptr;
  sqlite3_open("cd.db", &db);
  kavelo::bench::Sql(db,
                     "VACUUM;"
                     "CREATE INDEX songs_nr ON songs(cdnr, songnr);"
                     "CREATE INDEX songs_titel ON songs(titel);"
                     "CREATE INDEX songs_interpret ON songs(interpret);");
  sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv) {
  std::string size = argc > 1 ? argv[1] : "large";
  fs::path build = fs::canonical("/proc/self/exe").parent_path();
  std::string source = Output("bash bench/catalogue.sh " + size);
  if (source.empty() || !fs::exists(fs::path(source) / "CD1.DBF")) {
    std::fprintf(stderr, "bench_reorganise: no catalogue (bench/catalogue.sh %s)\n", size.c_str());
    return 1;
  }
  std::string pattern = (fs::temp_directory_path() / "kavelo-reorg-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return 1;
  fs::path work = pattern;
  fs::path shuffled = work / "shuffled";
  fs::path round = work / "round";
  fs::path sqlite = work / "sqlite";
  fs::create_directories(shuffled);
  fs::create_directories(sqlite);
  MustRun("cp -r " + Quoted(source) + "/. " + Quoted(shuffled));
  MustRun("cd " + Quoted(shuffled) + " && " + Quoted(build / "shuffle_bench_catalogue"));
  MustRun(Quoted(build / "kavelo-db") + " reindex " + Quoted(shuffled) + " >/dev/null");
  kavelo::bench::InChild("bench_reorganise", sqlite,
                         [&] { kavelo::bench::LoadSqlite(shuffled, "cd.db"); });
  fs::copy_file(sqlite / "cd.db", sqlite / "loaded.db");

  Outcome kavelo;
  Outcome peer;
  for (int r = 0; r < kRounds; ++r) {
    fs::remove_all(round);
    MustRun("cp -r " + Quoted(shuffled) + " " + Quoted(round));
    Keep(kavelo, kavelo::bench::InChild("bench_reorganise", round, Reorganise));
    fs::copy_file(sqlite / "loaded.db", sqlite / "cd.db", fs::copy_options::overwrite_existing);
    Keep(peer, kavelo::bench::InChild("bench_reorganise", sqlite, RebuildSqlite));
  }
  std::printf(
      "Reorganisation, %s catalogue shuffled (2 tables rewritten, 7 index files):  %9.1f ms, peak "
      "%6.1f MB\n",
      size.c_str(), kavelo.ms, kavelo.peakMb);
  std::printf(
      "SQLite %s VACUUM + 3 CREATE INDEX (songs) on the same rows:       %9.1f ms, peak %6.1f MB\n",
      sqlite3_libversion(), peer.ms, peer.peakMb);
  std::printf("ratio SQLite / reorganisation: %.2f (best of %d each)\n", peer.ms / kavelo.ms,
              kRounds);
  fs::remove_all(work);
  return 0;
}
