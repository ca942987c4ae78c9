// Deleting a CD with its 12 songs, and removing one song in the song dialog and pressing
// "Fertig", on the generated catalogues of 1,000 and 80,000 CDs (bench/catalogue.sh medium,
// large), beside SQLite on the same rows with the same six indexes (DELETE of the CD and its
// songs in one transaction; DELETE of one song), with SQLite's default settings (a rollback
// journal, synchronous FULL) as the program's writes go through to the disk. Our side and the
// peer alternate, one change each in turn; the medians count.
//
//   bench_delete_bench          (run from the repository's folder, as `make bench` does)

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "command_output.h"
#include "engine/engine_error.h"
#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "sqlite_peer.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/cd_number.h"
#include "store/engine_defaults.h"
#include "store/journaled_changes.h"
#include "store/song_sheet.h"

namespace {

namespace fs = std::filesystem;
using kavelo::bench::Output;
using Clock = std::chrono::steady_clock;

constexpr int kChanges = 15;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

template <typename F>
double Ms(F work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Figures {
  double deleteMs = 0;
  double removeMs = 0;
  double peerDeleteMs = 0;
  double peerRemoveMs = 0;
};

// The SQLite side: the rows with the indexes of the program's six index files.
class Peer {
 public:
  explicit Peer(const fs::path& catalogue, const fs::path& file) {
    kavelo::bench::LoadSqlite(catalogue, file.string());
    sqlite3_open(file.c_str(), &db_);
    kavelo::bench::Sql(db_,
                       "CREATE INDEX cds_nr ON cds(nr); CREATE INDEX cds_titel ON cds(titel);"
                       "CREATE INDEX cds_interpret ON cds(interpret);"
                       "CREATE INDEX songs_nr ON songs(cdnr, songnr);"
                       "CREATE INDEX songs_titel ON songs(titel);"
                       "CREATE INDEX songs_interpret ON songs(interpret);");
    sqlite3_prepare_v2(db_, "DELETE FROM songs WHERE cdnr = ?", -1, &songsOf_, nullptr);
    sqlite3_prepare_v2(db_, "DELETE FROM cds WHERE nr = ?", -1, &cd_, nullptr);
    sqlite3_prepare_v2(db_, "DELETE FROM songs WHERE cdnr = ? AND songnr = '  1'", -1, &song_,
                       nullptr);
  }
  ~Peer() {
    for (sqlite3_stmt* s : {songsOf_, cd_, song_}) sqlite3_finalize(s);
    sqlite3_close(db_);
  }
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  void DeleteCd(const std::string& nr) {
    kavelo::bench::Sql(db_, "BEGIN");
    Step(songsOf_, nr);
    Step(cd_, nr);
    kavelo::bench::Sql(db_, "COMMIT");
  }
  void RemoveFirstSong(const std::string& nr) { Step(song_, nr); }

 private:
  static void Step(sqlite3_stmt* statement, const std::string& nr) {
    sqlite3_bind_text(statement, 1, nr.data(), static_cast<int>(nr.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(statement) != SQLITE_DONE) ::_exit(1);
    sqlite3_reset(statement);
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* songsOf_ = nullptr;
  sqlite3_stmt* cd_ = nullptr;
  sqlite3_stmt* song_ = nullptr;
};

void DeleteCd(const std::string& nr) {
  kavelo::Select(kavelo::kCdArea);
  kavelo::FIND(nr);
  kavelo::DeleteCdWithSongs(kavelo::RecNo());
}

void RemoveFirstSong(const std::string& nr) {
  kavelo::Select(kavelo::kCdArea);
  kavelo::FIND(nr);
  kavelo::SongSheet sheet(kavelo::Buffers().Cd, false);
  sheet.RemoveRow(0);
  sheet.Finish();
}

Figures Measure(const std::string& size, int cds, const fs::path& work) {
  const std::string source = Output("bash bench/catalogue.sh " + size);
  if (source.empty() || !fs::exists(fs::path(source) / "CD1.DBF")) {
    std::fprintf(stderr, "bench_delete_bench: no catalogue (bench/catalogue.sh %s)\n",
                 size.c_str());
    std::exit(1);
  }
  const fs::path ours = work / size;
  fs::copy(source, ours, fs::copy_options::recursive);
  Peer peer(source, work / (size + ".db"));
  ::sync();
  const fs::path previous = fs::current_path();
  fs::current_path(ours);
  kavelo::EngineDefaults();
  kavelo::OpenCdTable();
  kavelo::OpenSongTable();
  kavelo::OpenGadTable();
  std::vector<double> del, rem, peerDel, peerRem;
  for (int i = 0; i < kChanges; ++i) {
    // CDs from the middle of the catalogue, a different one each time.
    const std::string gone = kavelo::NumToStr(cds / 2 + i, kavelo::kCdNumberWidth);
    const std::string changed = kavelo::NumToStr(cds / 4 + i, kavelo::kCdNumberWidth);
    del.push_back(Ms([&] { DeleteCd(gone); }));
    peerDel.push_back(Ms([&] { peer.DeleteCd(gone); }));
    rem.push_back(Ms([&] { RemoveFirstSong(changed); }));
    peerRem.push_back(Ms([&] { peer.RemoveFirstSong(changed); }));
  }
  kavelo::CloseAllAreas();
  fs::current_path(previous);
  return {Median(del), Median(rem), Median(peerDel), Median(peerRem)};
}

}  // namespace

int main() {
  std::string pattern = (fs::temp_directory_path() / "kavelo-delete-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return 1;
  const fs::path work = pattern;
  try {
    // The large catalogue first: the small one's files are then not the ones the disk and the
    // page cache were busy with last.
    const Figures large = Measure("large", 80000, work);
    const Figures small = Measure("medium", 1000, work);
    std::printf(
        "Delete a CD with 12 songs:  1,000 CDs %7.2f ms, 80,000 CDs %7.2f ms (growth %.2f); "
        "SQLite %s at 80,000 %7.2f ms, ratio %.2f\n",
        small.deleteMs, large.deleteMs, large.deleteMs / small.deleteMs, sqlite3_libversion(),
        large.peerDeleteMs, large.deleteMs / large.peerDeleteMs);
    std::printf(
        "Remove a song, Fertig:      1,000 CDs %7.2f ms, 80,000 CDs %7.2f ms (growth %.2f); "
        "SQLite at 80,000 %7.2f ms, ratio %.2f\n",
        small.removeMs, large.removeMs, large.removeMs / small.removeMs, large.peerRemoveMs,
        large.removeMs / large.peerRemoveMs);
    std::printf("(SQLite at 1,000: delete %.2f ms, song %.2f ms; medians of %d, alternating)\n",
                small.peerDeleteMs, small.peerRemoveMs, kChanges);
  } catch (const kavelo::EngineError& e) {
    std::fprintf(stderr, "engine error %d: %s\n", e.Code(), e.Text().c_str());
    fs::remove_all(work);
    return 1;
  }
  fs::remove_all(work);
  return 0;
}
