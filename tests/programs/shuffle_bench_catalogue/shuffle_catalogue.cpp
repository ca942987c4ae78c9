// Puts the records of CD1.DBF and CD2.DBF in the current folder into a shuffled order (the
// same tables always give the same order), marks every n-th record of each table as deleted
// when asked, and removes the seven index files, which no longer fit the tables; a start of
// the program or `kavelo-db reindex` builds them again. Each table is written beside itself
// and renamed over it.
//
//   shuffle_bench_catalogue [MARK_EVERY]

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "engine/dbf_format.h"
#include "store/catalog_tables.h"

namespace {

// Header offsets (dbf_format.h).
constexpr std::size_t kCountOffset = 4;
constexpr std::size_t kHeaderLengthOffset = 8;
constexpr std::size_t kRecordLengthOffset = 10;
constexpr unsigned kSeed = 2023;

uint32_t Le(const std::string& bytes, std::size_t at, int size) {
  uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) {
    v = v << 8 | static_cast<uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return v;
}

bool Shuffle(const std::string& name, long markEvery) {
  std::ifstream in(name, std::ios::binary);
  std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (file.size() < kavelo::kDbfPrefixSize) {
    std::fprintf(stderr, "%s: keine Tabelle\n", name.c_str());
    return false;
  }
  uint32_t count = Le(file, kCountOffset, 4);
  std::size_t header = Le(file, kHeaderLengthOffset, 2);
  std::size_t length = Le(file, kRecordLengthOffset, 2);
  if (length == 0 || file.size() < header + count * length) {
    std::fprintf(stderr, "%s: unvollständige Tabelle\n", name.c_str());
    return false;
  }
  std::vector<uint32_t> order(count);
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), std::mt19937(kSeed));
  std::string out = file.substr(0, header);
  out.reserve(file.size());
  for (uint32_t i = 0; i < count; ++i) {
    std::size_t at = out.size();
    out.append(file, header + order[i] * length, length);
    if (markEvery > 0 && (i + 1) % markEvery == 0)
      out[at] = static_cast<char>(kavelo::kDbfDeletedMark);
  }
  out.append(file, header + count * length, std::string::npos);
  std::string temp = name + ".NEU";
  std::ofstream(temp, std::ios::binary).write(out.data(), static_cast<std::streamsize>(out.size()));
  std::filesystem::rename(temp, name);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  long markEvery = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
  for (const char* table : {"CD1.DBF", "CD2.DBF"}) {
    if (!Shuffle(table, markEvery)) return 1;
  }
  for (const kavelo::CatalogIndex& index : kavelo::CatalogIndexes()) {
    std::filesystem::remove(index.fileName);
  }
  return 0;
}
