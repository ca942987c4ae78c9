// Table side of the engine over a generated song table of 1,000,000 records (the CD2.DBF
// layout): a scan in record order with SKIP, and a Search for a text that no record holds,
// so that every record is examined. bench/engine_vs_grep.sh sets these beside grep -c.
//
// The table is kept in $KAVELO_BENCH_DIR (default /tmp/kavelo_bench) and built only when it
// is missing or has another record count.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/editing.h"
#include "engine/navigation.h"
#include "engine/search.h"
#include "engine/table_files.h"
#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "store/records.h"
#include "store/table_layouts.h"

namespace kavelo {
namespace {

constexpr int32_t kSongs = 1000000;
constexpr int32_t kSongsPerCd = 12;
constexpr int32_t kPerformers = 5000;
constexpr const char* kAbsentText = "Zebra";

SongRecord song;

std::string TablePath() {
  const char* dir = std::getenv("KAVELO_BENCH_DIR");
  std::filesystem::path folder = dir ? dir : "/tmp/kavelo_bench";
  std::filesystem::create_directories(folder);
  return (folder / "CD2").string();
}

void OpenSongTable() {
  static bool open = false;
  if (open) return;
  open = true;
  std::string path = TablePath();
  if (FileExists(TableFileName(path))) {
    USE(path, &song, sizeof song);
    if (RecCount() == kSongs) return;
  }
  CreateTable(path, SongFields());
  USE(path, &song, sizeof song);
  for (int32_t i = 0; i < kSongs; ++i) {
    song.Deleted = false;
    song.SongNr = i % kSongsPerCd + 1;
    song.CdNr = NumToStr(i / kSongsPerCd + 1, 5);
    song.Interpret = "Interpret " + std::to_string(i % kPerformers);
    song.Titel = "Titel Nummer " + std::to_string(i);
    song.Dauer = "3:45";
    Append();
  }
  USE(path, &song, sizeof song);
}

void BM_NaturalOrderScan(benchmark::State& state) {
  OpenSongTable();
  for (auto _ : state) {
    int64_t seen = 0;
    for (GoTop(); !dEOF(); SKIP(1)) ++seen;
    benchmark::DoNotOptimize(seen);
  }
  state.SetItemsProcessed(state.iterations() * kSongs);
}
BENCHMARK(BM_NaturalOrderScan)->Unit(benchmark::kMillisecond);

void BM_SearchAnyField(benchmark::State& state) {
  OpenSongTable();
  for (auto _ : state) benchmark::DoNotOptimize(Search(kAbsentText, 0, true));
  state.SetItemsProcessed(state.iterations() * kSongs);
}
BENCHMARK(BM_SearchAnyField)->Unit(benchmark::kMillisecond);

void BM_SearchPerformerField(benchmark::State& state) {
  OpenSongTable();
  for (auto _ : state) benchmark::DoNotOptimize(Search(kAbsentText, 3, true));
  state.SetItemsProcessed(state.iterations() * kSongs);
}
BENCHMARK(BM_SearchPerformerField)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kavelo

BENCHMARK_MAIN();
