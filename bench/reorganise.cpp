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
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/engine_error.h"
#include "engine/work_area.h"
#include "store/catalog_tables.h"
#include "store/engine_defaults.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 3;

struct Outcome {
  double ms = 1e30;
  double peakMb = 0;
};

std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  ::pclose(pipe);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

void MustRun(const std::string& command) {
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "bench_reorganise: failed: %s\n", command.c_str());
    std::exit(1);
  }
}

std::string Quoted(const fs::path& p) {
  return "'" + p.string() + "'";
}

// Runs work in a child process in folder; its wall time and peak resident memory.
Outcome InChild(const fs::path& folder, const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  pid_t child = ::fork();
  if (child < 0) std::exit(1);
  if (child == 0) {
    fs::current_path(folder);
    work();
    ::_exit(0);
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "bench_reorganise: a measured process failed\n");
    std::exit(1);
  }
  return {ms, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

void Keep(Outcome& best, const Outcome& round) {
  best.ms = std::min(best.ms, round.ms);
  best.peakMb = std::max(best.peakMb, round.peakMb);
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

void Sql(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::fprintf(stderr, "SQLite: %s: %s\n", sql, message ? message : "");
    ::_exit(1);
  }
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t Le(const std::string& bytes, std::size_t at, int size) {
  uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) {
    v = v << 8 | static_cast<uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return v;
}

// Copies the live records of a dBASE table, in file order, into the SQLite table of the same
// number of text columns (field widths from the descriptors at 32, width at 16 of each).
void LoadTable(sqlite3* db, const fs::path& dbf, const std::string& table, int columns) {
  std::string file = ReadAll(dbf);
  uint32_t count = Le(file, 4, 4);
  std::size_t header = Le(file, 8, 2);
  std::size_t length = Le(file, 10, 2);
  std::vector<std::size_t> widths;
  for (std::size_t at = 32; at + 32 <= header && file[at] != '\x0D'; at += 32) {
    widths.push_back(static_cast<uint8_t>(file[at + 16]));
  }
  if (static_cast<int>(widths.size()) != columns) ::_exit(1);
  std::string sql = "INSERT INTO " + table + " VALUES(?";
  for (int i = 1; i < columns; ++i) sql += ",?";
  sql += ")";
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr);
  for (uint32_t r = 0; r < count; ++r) {
    std::size_t at = header + r * length;
    if (file[at] == '*') continue;
    ++at;
    for (int c = 0; c < columns; ++c) {
      sqlite3_bind_text(insert, c + 1, file.data() + at, static_cast<int>(widths[c]),
                        SQLITE_STATIC);
      at += widths[c];
    }
    if (sqlite3_step(insert) != SQLITE_DONE) ::_exit(1);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
}

// The same rows in an SQLite file cd.db (in the current folder), in the tables' file order.
void LoadSqlite(const fs::path& catalogue) {
  sqlite3* db = nullptr;
  sqlite3_open("cd.db", &db);
  Sql(db,
      "CREATE TABLE cds(nr, titel, interpret, dauer, jahr, art, anzahl, stil, sonst);"
      "CREATE TABLE songs(songnr, cdnr, interpret, titel, dauer); BEGIN");
  LoadTable(db, catalogue / "CD1.DBF", "cds", 9);
  LoadTable(db, catalogue / "CD2.DBF", "songs", 5);
  Sql(db, "COMMIT");
  sqlite3_close(db);
}

// VACUUM and the three song indexes, with SQLite's default settings.
void RebuildSqlite() {
  sqlite3* db = nullptr;
  sqlite3_open("cd.db", &db);
  Sql(db,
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
  InChild(sqlite, [&] { LoadSqlite(shuffled); });
  fs::copy_file(sqlite / "cd.db", sqlite / "loaded.db");

  Outcome kavelo;
  Outcome peer;
  for (int r = 0; r < kRounds; ++r) {
    fs::remove_all(round);
    MustRun("cp -r " + Quoted(shuffled) + " " + Quoted(round));
    Keep(kavelo, InChild(round, Reorganise));
    fs::copy_file(sqlite / "loaded.db", sqlite / "cd.db", fs::copy_options::overwrite_existing);
    Keep(peer, InChild(sqlite, RebuildSqlite));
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
