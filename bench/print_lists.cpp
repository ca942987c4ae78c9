// Prints the CD list (by title) or the song list of the catalogue in the current folder to
// the printer target (LPT1.PRN here, made anew; KAVELO_PRINTER as in the program) without the
// dialogs, with the program's default settings, and reports the time of the print (the tables
// already open), the bytes and the peak memory. cd-walk and song-walk only walk the tables the
// way the two lists do, without a line printed: the engine's share of the time.
// bench/print_lists.sh runs it on a copy of the large generated catalogue beside cp.
//
//   bench_print_lists cd|song|cd-walk|song-walk FROM TO
//
// Without arguments (scripts/run-bench.sh runs every bench program) it only names the script.

#include "print/print_lists.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/engine_error.h"
#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "platform/printer_target.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/engine_defaults.h"
#include "store/settings_file.h"

namespace {

using namespace kavelo;

// The CDs of the range in the order of index slot order, as the CD list walks them; for each,
// with songs, its songs as the song list finds them. Returns the records visited.
long Walk(int order, bool songs, int32_t from, int32_t to) {
  long visited = 0;
  Select(kSongArea);
  SET_ORDER_TO(1);
  Select(kCdArea);
  SET_ORDER_TO(order);
  const CdRecord& cd = Buffers().Cd;
  const SongRecord& song = Buffers().Song;
  for (GoTop(); !dEOF(); SKIP(1)) {
    const int32_t nr = TextToInt32(cd.Nr.View());
    if (nr < from || nr > to) continue;
    ++visited;
    if (!songs) continue;
    const std::string key(cd.Nr.View());
    Select(kSongArea);
    for (FIND(key); IndexFound() && !dEOF() && song.CdNr.View() == key; SKIP(1)) ++visited;
    Select(kCdArea);
  }
  SET_ORDER_TO(1);
  return visited;
}

}  // namespace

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
    long visited = 0;
    if (list == "cd") {
      PrintCdRange(from, to, kSortByTitle);
    } else if (list == "song") {
      PrintSongRange(from, to);
    } else {
      visited = Walk(list == "cd-walk" ? 1 + kSortByTitle : 1, list == "song-walk", from, to);
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    if (visited > 0) {
      std::printf("%s %d-%d: %.1f ms, %ld records, peak memory %ld KB\n", list.c_str(), from, to,
                  ms, visited, usage.ru_maxrss);
      CloseAllAreas();
      return 0;
    }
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
