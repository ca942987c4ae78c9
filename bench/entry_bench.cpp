// The entry dialog's table work on the generated catalogues (bench/catalogue.sh): storing a
// new CD with 12 songs (and the question for a double before it) and changing a CD's number,
// each on the large catalogue (80,000 CDs, 960,000 songs) beside the small one (10 CDs, 120
// songs), whose cost they must match; and making room at number 1 for runs of 3,000 and
// 30,000 consecutive CDs, whose cost must follow the run (the 3,000 run is the peer of the
// 30,000 one). bench/entry_bench.sh prints the ratios.
//
// Every benchmark works on a copy of the cached catalogue in a temporary folder; the
// folders come from $KAVELO_BENCH_LARGE and $KAVELO_BENCH_SMALL, else from
// `bash bench/catalogue.sh large|small` run in the current folder.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/editing.h"
#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "platform/memory_console.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/cd_number.h"
#include "store/cd_records.h"
#include "store/double_cds.h"
#include "store/engine_defaults.h"
#include "store/free_number_pool.h"
#include "store/make_room.h"
#include "store/song_sheet.h"

namespace kavelo {
namespace {

namespace fs = std::filesystem;

constexpr int kSongsPerCd = 12;
// Numbers no generated CD has (the catalogue numbers 1..80,000).
constexpr int kFreeNumbers = 90000;

// Counts what the progress window draws.
class CountingConsole : public MemoryConsole {
 public:
  void Write(int x, int y, const Cell* cells, int count) override {
    ++writes;
    MemoryConsole::Write(x, y, cells, count);
  }
  int64_t writes = 0;
};

CountingConsole gConsole;

std::string Folder(const char* size) {
  const std::string var = std::string("KAVELO_BENCH_") + (size[0] == 'l' ? "LARGE" : "SMALL");
  if (const char* dir = std::getenv(var.c_str())) return dir;
  std::string out;
  FILE* pipe = ::popen((std::string("bash bench/catalogue.sh ") + size).c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  ::pclose(pipe);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// A copy of the catalogue, opened as at start; closed and removed again at the end.
class CatalogueCopy {
 public:
  explicit CatalogueCopy(const char* size) {
    char templ[] = "/tmp/kavelo_entry_bench_XXXXXX";
    dir_ = ::mkdtemp(templ);
    fs::copy(Folder(size), dir_, fs::copy_options::recursive);
    // The copy reaches the disk first, so that the first flush of a write does not pay for
    // the whole copy.
    ::sync();
    previous_ = fs::current_path();
    fs::current_path(dir_);
    EngineDefaults();
    OpenCdTable();
    OpenSongTable();
    OpenGadTable();
    Select(kCdArea);
  }
  ~CatalogueCopy() {
    CloseAllAreas();
    fs::current_path(previous_);
    fs::remove_all(dir_);
  }

 private:
  fs::path dir_;
  fs::path previous_;
};

void StoreNewCd(int nr) {
  Select(kCdArea);
  ClearRecord();
  CdRecord& cd = Buffers().Cd;
  cd.Nr = CdNumberText(nr);
  cd.Titel = "Neue CD";
  cd.Interpret = "Band";
  cd.Art = "C";
  cd.AnzahlTitel = kSongsPerCd;
  Append();
  PoolRemove(cd.Nr.Str());
  SongSheet sheet(cd, true);
  for (std::size_t i = 0; i < sheet.Rows().size(); ++i) {
    SongRow row = sheet.Rows()[i];
    row.titel = "Song " + std::to_string(i + 1);
    row.dauer = "3:45";
    sheet.Store(i, row);
  }
  sheet.Finish();
}

void ChangeCdNumber(int from, int to) {
  Select(kCdArea);
  const std::string oldNr = CdNumberText(from);
  const std::string newNr = CdNumberText(to);
  FIND(oldNr);
  Buffers().Cd.Nr = newNr;
  REPLACE();
  RenumberSongs(oldNr, newNr);
  PoolAdd(oldNr);
  PoolRemove(newNr);
}

void BM_StoreNewCdWithTwelveSongs(benchmark::State& state, const char* size) {
  CatalogueCopy copy(size);
  int nr = kFreeNumbers;
  for (auto _ : state) StoreNewCd(++nr);
}
BENCHMARK_CAPTURE(BM_StoreNewCdWithTwelveSongs, large, "large")
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StoreNewCdWithTwelveSongs, small, "small")
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// The entry dialog's question before it stores a new CD: whether a stored CD doubles it (a
// title no CD has, so the whole CD table is passed).
void BM_DoubleQuestionOfANewCd(benchmark::State& state, const char* size) {
  CatalogueCopy copy(size);
  for (auto _ : state) benchmark::DoNotOptimize(StoredDouble("Neue CD", "Band"));
}
BENCHMARK_CAPTURE(BM_DoubleQuestionOfANewCd, large, "large")
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DoubleQuestionOfANewCd, small, "small")
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

void BM_ChangeCdNumber(benchmark::State& state, const char* size) {
  CatalogueCopy copy(size);
  int i = 0;
  for (auto _ : state) {
    // CD 5 goes to a free number and back, each a change with its songs following.
    ChangeCdNumber(5, kFreeNumbers + (i % 2));
    ChangeCdNumber(kFreeNumbers + (i % 2), 5);
    ++i;
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK_CAPTURE(BM_ChangeCdNumber, large, "large")->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChangeCdNumber, small, "small")->Iterations(20)->Unit(benchmark::kMillisecond);

// A new CD given number 1 in the large catalogue where number run + 1 is free: the CDs 1 to
// run move up by one.
void BM_MakeRoomAtNumberOne(benchmark::State& state) {
  const int run = static_cast<int>(state.range(0));
  SetConsole(&gConsole);
  int64_t progressWrites = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      CatalogueCopy copy("large");
      ChangeCdNumber(run + 1, kFreeNumbers);
      ClearRecord();
      Buffers().Cd.Nr = CdNumberText(1);
      Buffers().Cd.Titel = "Neu";
      Append();
      RoomRequest request;
      request.keptCdRecNo = RecNo();
      request.number = 1;
      request.freeEnd = run + 1;
      Select(kSongArea);
      for (int s = 1; s <= kSongsPerCd; ++s) {
        ClearRecord();
        Buffers().Song.CdNr = CdNumberText(1);
        Buffers().Song.SongNr = s;
        Append();
        request.keptSongRecNos.push_back(RecNo());
      }
      Select(kCdArea);
      const int64_t before = gConsole.writes;
      state.ResumeTiming();
      benchmark::DoNotOptimize(MakeRoom(request));
      state.PauseTiming();
      progressWrites += gConsole.writes - before;
    }
    state.ResumeTiming();
  }
  SetConsole(nullptr);
  state.counters["cds_moved"] = run;
  state.counters["progress_writes"] =
      benchmark::Counter(static_cast<double>(progressWrites), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * run);
}
BENCHMARK(BM_MakeRoomAtNumberOne)
    ->Arg(3000)
    ->Arg(30000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kavelo

BENCHMARK_MAIN();
