// Building the song title index (a 38-byte key: the folded 32-character title and the record
// number in 6) over 1,000,000 generated songs, beside SQLite creating an index on the same
// titles in the same run. Prints both times and their ratio.

#include "engine/index_build.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/index_hooks.h"
#include "engine/index_key.h"

namespace {

constexpr int32_t kSongs = 1000000;
constexpr int kTitleWidth = 32;
constexpr int kRecNoWidth = 6;
constexpr int kRounds = 5;

// Song titles of two to five words from a small vocabulary, blank-padded to the field width.
std::vector<std::string> GenerateTitles() {
  static const char* const kWords[] = {
      "love",  "night",  "blue",   "heart",   "dance", "rain",  "fire",  "moon",  "summer",
      "river", "road",   "dream",  "home",    "light", "wild",  "sweet", "song",  "time",
      "stars", "ocean",  "golden", "morning", "eyes",  "sky",   "rock",  "baby",  "angel",
      "city",  "lonely", "über",   "straße",  "ghost", "train", "storm", "queen", "radio"};
  std::mt19937 rng(1983);
  std::vector<std::string> titles;
  titles.reserve(kSongs);
  for (int32_t i = 0; i < kSongs; ++i) {
    std::string t;
    int words = 2 + static_cast<int>(rng() % 4);
    for (int w = 0; w < words; ++w) {
      if (w > 0) t += ' ';
      t += kWords[rng() % std::size(kWords)];
    }
    t.resize(kTitleWidth, ' ');
    titles.push_back(t);
  }
  return titles;
}

// The song table as the index build sees it: the record buffer is the current title.
class SongTable : public kavelo::IndexHost {
 public:
  explicit SongTable(const std::vector<std::string>& titles) : titles_(titles) {}
  int32_t RecCount() const override { return static_cast<int32_t>(titles_.size()); }
  int32_t RecNo() const override { return recNo_; }
  void GoRecord(int32_t recNo) override { recNo_ = recNo; }
  bool RecordVisible() const override { return true; }
  std::string TableName() const override { return "CD2"; }
  int AreaNumber() const override { return 2; }
  void KeepRecord() override {}
  void WithKeptRecord(const std::function<void()>& take) override { take(); }

  // Upper-cased title followed by the record number right-aligned in 6.
  std::string TitleKey() const {
    std::string key(kTitleWidth + kRecNoWidth, ' ');
    const std::string& title = recNo_ >= 1 && recNo_ <= RecCount()
                                   ? titles_[static_cast<std::size_t>(recNo_ - 1)]
                                   : kBlank;
    for (int i = 0; i < kTitleWidth; ++i) {
      char c = title[static_cast<std::size_t>(i)];
      key[static_cast<std::size_t>(i)] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    }
    for (int32_t v = recNo_, at = kTitleWidth + kRecNoWidth - 1; v > 0; v /= 10, --at) {
      key[static_cast<std::size_t>(at)] = static_cast<char>('0' + v % 10);
    }
    return key;
  }

 private:
  const std::vector<std::string>& titles_;
  const std::string kBlank = std::string(kTitleWidth, ' ');
  int32_t recNo_ = 1;
};

double Millis(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

void Check(int rc, sqlite3* db, const char* what) {
  if (rc == SQLITE_OK) return;
  std::fprintf(stderr, "SQLite %s: %s\n", what, sqlite3_errmsg(db));
  std::exit(1);
}

// One build of the title index; its time.
double KaveloBuild(SongTable& table, const kavelo::IndexName& name) {
  auto start = std::chrono::steady_clock::now();
  kavelo::BuildIndexFile(table, [&table] { return table.TitleKey(); }, name, {});
  return Millis(std::chrono::steady_clock::now() - start);
}

// A song table of the titles in an SQLite file, upper-cased like the index keys.
sqlite3* OpenSqliteSongs(const std::vector<std::string>& titles) {
  sqlite3* db = nullptr;
  Check(sqlite3_open("songs.db", &db), db, "open");
  // The index file is flushed to the disk at its end (fdatasync), so SQLite syncs its commit
  // as well; its page cache is set to the 2,000 KiB the output names.
  Check(sqlite3_exec(db,
                     "PRAGMA synchronous=FULL; PRAGMA cache_size=-2000;"
                     " CREATE TABLE songs(title TEXT);",
                     nullptr, nullptr, nullptr),
        db, "create table");
  Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
  sqlite3_stmt* insert = nullptr;
  Check(sqlite3_prepare_v2(db, "INSERT INTO songs VALUES(upper(?))", -1, &insert, nullptr), db,
        "prepare");
  for (const std::string& t : titles) {
    sqlite3_bind_text(insert, 1, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
    if (sqlite3_step(insert) != SQLITE_DONE) Check(SQLITE_ERROR, db, "insert");
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
  return db;
}

// One CREATE INDEX on the titles (dropped again afterwards); its time.
double SqliteIndex(sqlite3* db) {
  auto start = std::chrono::steady_clock::now();
  Check(sqlite3_exec(db, "CREATE INDEX songs_title ON songs(title)", nullptr, nullptr, nullptr), db,
        "create index");
  double ms = Millis(std::chrono::steady_clock::now() - start);
  Check(sqlite3_exec(db, "DROP INDEX songs_title", nullptr, nullptr, nullptr), db, "drop");
  return ms;
}

}  // namespace

int main() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kavelo-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return 1;
  std::filesystem::path folder = pattern;
  std::filesystem::current_path(folder);

  // As the program sets the engine: no console progress texts.
  kavelo::Settings().consoleProgress = false;
  std::vector<std::string> titles = GenerateTitles();
  SongTable table(titles);
  kavelo::IndexName name = kavelo::ParseIndexName("CDSTITEL");
  sqlite3* db = OpenSqliteSongs(titles);
  // Turn about, so that both see the same load of the machine; the best of each counts.
  double kavelo = 1e30;
  double sqlite = 1e30;
  for (int round = 0; round < kRounds; ++round) {
    kavelo = std::min(kavelo, KaveloBuild(table, name));
    sqlite = std::min(sqlite, SqliteIndex(db));
  }
  sqlite3_close(db);
  std::printf("Index_On, %d songs, 38-byte title key, sort memory %zu bytes:            %8.1f ms\n",
              kSongs, kavelo::kSortMemoryCap, kavelo);
  std::printf(
      "SQLite %s CREATE INDEX on the same %d titles (page cache 2,000 KiB, "
      "synchronous=FULL): %8.1f ms\n",
      sqlite3_libversion(), kSongs, sqlite);
  std::printf("both in %s, both flushing their file once at the end\n", folder.c_str());
  std::printf("ratio SQLite / Index_On: %.2f (best of %d each)\n", sqlite / kavelo, kRounds);

  std::filesystem::current_path(folder.parent_path());
  std::filesystem::remove_all(folder);
  return 0;
}
