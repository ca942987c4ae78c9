// IND index speed: FIND and a full SKIP walk over 100,000 keys, on a balanced file (as the
// build writes it) and on one grown by appending keys in ascending order (CDs entered in
// number order, a tree as deep as it is long); and one APPEND in number order onto 300 and
// onto 30,000 records, with the ratio of the two appends at the end; and one REPLACE that
// changes a key in a balanced and in an ascending index of 30,000 records.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/dbf_table.h"
#include "engine/editing.h"
#include "engine/ind_format.h"
#include "engine/index_operations.h"
#include "engine/index_slots.h"
#include "engine/navigation.h"
#include "engine/work_area.h"
#include "engine/work_area_registry.h"
#include "store/records.h"
#include "store/table_layouts.h"

namespace kavelo {
namespace {

constexpr int32_t kKeys = 100000;
constexpr std::size_t kKeyLength = 6;
constexpr int32_t kSmallTable = 300;
constexpr int32_t kLargeTable = 30000;
constexpr int kAppendIterations = 2000;
constexpr const char* kAppendBenchmark = "BM_AppendInNumberOrder";

SongRecord song{};

std::string Number(int32_t n) {
  std::string t = std::to_string(n);
  return std::string(kKeyLength - t.size(), ' ') + t;
}

std::string NumberKey() {
  return song.Titel.Str().substr(0, kKeyLength);
}

std::filesystem::path Folder() {
  static std::filesystem::path dir = [] {
    auto d =
        std::filesystem::temp_directory_path() / ("kavelo_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    std::filesystem::current_path(d);
    return d;
  }();
  return dir;
}

// A table of count songs numbered 1..count in record order, open in area 1.
void MakeTable(const std::string& name, int32_t count) {
  Folder();
  DbfTable::Create(TableFileName(name), SongFields(), kDbfCodePage437, "BENCH");
  Select(1);
  USE(name, &song, sizeof song);
  for (int32_t r = 1; r <= count; ++r) {
    song = SongRecord{};
    song.Titel = Number(r);
    Append();
  }
}

// The file that appending keys 1..count in ascending order produces: every key goes right of
// the last, so node n holds record n with node n + 1 as its right child.
void WriteAscendingIndex(const std::string& file, int32_t count) {
  ind::Header h;
  h.keyLength = kKeyLength;
  h.firstRecNo = 1;
  h.lastRecNo = count;
  h.recordCount = count;
  std::string bytes = ind::EncodeHeader(h);
  for (int32_t n = 1; n <= count; ++n) {
    bytes += ind::EncodeNode({n, n, n < count ? n + 1 : 0, 0, n - 1, Number(n)}, kKeyLength);
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The 100,000-song table with one index of each shape; range(0) = 1 opens the balanced one.
void OpenBigTable(bool balanced) {
  static bool made = false;
  if (!made) {
    MakeTable("BIG", kKeys);
    WriteAscendingIndex("ASC.IND", kKeys);
    WriteAscendingIndex("BAL.IND", kKeys);
    Set_Index_To(NumberKey, "bal nocache", 1);
    AreaIndexSlots(1).Reindex();
    made = true;
  }
  Select(1);
  Set_Index_To(NumberKey, balanced ? "bal nocache" : "asc nocache", 1);
}

void BM_Find(benchmark::State& state) {
  OpenBigTable(state.range(0) == 1);
  std::mt19937 rng(7);
  std::uniform_int_distribution<int32_t> pick(1, kKeys);
  for (auto _ : state) {
    FIND(Number(pick(rng)));
    benchmark::DoNotOptimize(RecNo());
  }
}
BENCHMARK(BM_Find)->Arg(1)->Arg(0)->ArgName("balanced")->Unit(benchmark::kMicrosecond);

void BM_SkipWalk(benchmark::State& state) {
  OpenBigTable(state.range(0) == 1);
  for (auto _ : state) {
    int32_t steps = 0;
    for (GoTop(); !dEOF(); SKIP(1)) ++steps;
    benchmark::DoNotOptimize(steps);
  }
}
BENCHMARK(BM_SkipWalk)->Arg(1)->Arg(0)->ArgName("balanced")->Unit(benchmark::kMillisecond);

// One APPEND of the next number onto a table of range(0) songs whose index grew in number
// order. Each iteration appends one more.
void BM_AppendInNumberOrder(benchmark::State& state) {
  auto count = static_cast<int32_t>(state.range(0));
  std::string name = "APP" + std::to_string(count);
  Select(2);
  MakeTable(name, count - 1);
  WriteAscendingIndex(name + ".IND", count - 1);
  Set_Index_To(NumberKey, name + " nocache", 1);
  int32_t next = count;
  for (auto _ : state) {
    song = SongRecord{};
    song.Titel = Number(next++);
    Append();
  }
  CloseDbf();
}
BENCHMARK(BM_AppendInNumberOrder)
    ->Arg(kSmallTable)
    ->Arg(kLargeTable)
    ->Iterations(kAppendIterations)
    ->Unit(benchmark::kMicrosecond);

// One REPLACE that moves a random record's key onto its neighbour's and, the next time that
// record is picked, back: a deletion and an insertion in a 30,000-song index of either shape.
void BM_Replace(benchmark::State& state) {
  bool balanced = state.range(0) == 1;
  std::string name = balanced ? "REPBAL" : "REPASC";
  MakeTable(name, kLargeTable);
  WriteAscendingIndex(name + ".IND", kLargeTable);
  Set_Index_To(NumberKey, name + " nocache", 1);
  if (balanced) AreaIndexSlots(CurrentArea()).Reindex();
  std::vector<bool> moved(kLargeTable + 1, false);
  std::mt19937 rng(11);
  std::uniform_int_distribution<int32_t> pick(1, kLargeTable - 1);
  for (auto _ : state) {
    int32_t r = pick(rng);
    GO(r);
    song.Titel = Number(moved[r] ? r : r + 1);
    moved[r] = !moved[r];
    REPLACE();
  }
  CloseDbf();
}
BENCHMARK(BM_Replace)->Arg(1)->Arg(0)->ArgName("balanced")->Unit(benchmark::kMicrosecond);

// The console report, which also keeps the wall time of one append at each table size so
// that the growth from the 300th to the 30,000th CD is given as one number at the end.
class AppendRatioReporter : public benchmark::ConsoleReporter {
 public:
  AppendRatioReporter() : ConsoleReporter(OO_None) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred &&
          run.run_name.function_name == kAppendBenchmark) {
        appendTime_[run.run_name.args] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Prints the ratio when both table sizes ran (a filter may have left one out).
  void PrintRatio() const {
    auto small = appendTime_.find(std::to_string(kSmallTable));
    auto large = appendTime_.find(std::to_string(kLargeTable));
    if (small == appendTime_.end() || large == appendTime_.end() || small->second <= 0) return;
    GetOutputStream() << "ratio " << kLargeTable << "th / " << kSmallTable
                      << "th append: " << std::fixed << std::setprecision(2)
                      << large->second / small->second << "\n";
  }

 private:
  std::map<std::string, double> appendTime_;
};

}  // namespace
}  // namespace kavelo

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  kavelo::AppendRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio();
  benchmark::Shutdown();
  kavelo::CloseAllAreas();
  std::filesystem::remove_all(kavelo::Folder());
  return 0;
}
