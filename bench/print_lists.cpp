// Prints the CD list or the song list of the catalogue in the current folder to the printer
// target (LPT1.PRN here, made anew; KAVELO_PRINTER as in the program) without the dialogs,
// with the program's default settings, and reports the time, the bytes and the peak memory.
// bench/print_lists.sh runs it on a copy of the large generated catalogue beside cp.
//
//   bench_print_lists cd|song FROM TO
//
// Without arguments (scripts/run-bench.sh runs every bench program) it only names the script.

#include "lists/print_lists.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/engine_error.h"
#include "engine/work_area.h"
#include "platform/printer_target.h"
#include "store/catalog_tables.h"
#include "store/engine_defaults.h"
#include "store/settings_file.h"

int main(int argc, char** argv) {
  using namespace kavelo;
  if (argc == 1) {
    std::printf("bench_print_lists: run by bench/print_lists.sh\n");
    return 0;
  }
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench_print_lists cd|song FROM TO\n");
    return 2;
  }
  const std::string list = argv[1];
  const int32_t from = std::atoi(argv[2]);
  const int32_t to = std::atoi(argv[3]);
  try {
    EngineDefaults();
    OpenCdTable();
    OpenSongTable();
    OpenGadTable();
    Select(kCdArea);
    CatalogSettings() = SettingsRecord{};
    const auto start = std::chrono::steady_clock::now();
    if (list == "cd") {
      PrintCdRange(from, to, kSortByTitle);
    } else {
      PrintSongRange(from, to);
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto bytes = std::filesystem::file_size(kLpt1FileName);
    std::printf("%s %d-%d: %.1f ms, %ju bytes, peak memory %ld KB\n", list.c_str(), from, to, ms,
                static_cast<std::uintmax_t>(bytes), usage.ru_maxrss);
    CloseAllAreas();
  } catch (const EngineError& e) {
    std::fprintf(stderr, "bench_print_lists: Fehler %d\n", e.Code());
    return 1;
  }
  return 0;
}
