#pragma once
// The peer of the benchmarks that compare with SQLite: the live records of the catalogue's
// dBASE tables copied into an SQLite file, in the tables' file order, as text columns.

#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kavelo::bench {

// Runs sql; a failure ends the process.
inline void Sql(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::fprintf(stderr, "SQLite: %s: %s\n", sql, message ? message : "");
    ::_exit(1);
  }
}

inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline uint32_t Le(const std::string& bytes, std::size_t at, int size) {
  uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) {
    v = v << 8 | static_cast<uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return v;
}

// Copies the live records of a dBASE table, in file order, into the SQLite table of the same
// number of text columns (field widths from the descriptors at 32, width at 16 of each).
inline void LoadTable(sqlite3* db, const std::filesystem::path& dbf, const std::string& table,
                      int columns) {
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

// The same rows in the SQLite file db (tables cds and songs, columns as the fields).
inline void LoadSqlite(const std::filesystem::path& catalogue, const std::string& db_file) {
  sqlite3* db = nullptr;
  sqlite3_open(db_file.c_str(), &db);
  Sql(db,
      "CREATE TABLE cds(nr, titel, interpret, dauer, jahr, art, anzahl, stil, sonst);"
      "CREATE TABLE songs(songnr, cdnr, interpret, titel, dauer); BEGIN");
  LoadTable(db, catalogue / "CD1.DBF", "cds", 9);
  LoadTable(db, catalogue / "CD2.DBF", "songs", 5);
  Sql(db, "COMMIT");
  sqlite3_close(db);
}

}  // namespace kavelo::bench
