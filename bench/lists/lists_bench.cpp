// Times the list, search, delete and filter commands on the catalogue in the folder given
// (a copy: the deletes change it), on the in-memory screen with every dialog answered at
// once. Prints one line per command: its name and the best time in milliseconds.
//
//   lists_bench DIR PERFORMER [TITLE-TEXT]
//
// bench/lists.sh runs it on the large and the small generated catalogue, beside grep -c of
// the performer over the same CD2.DBF, and of the title text over CD1.DBF and CD2.DBF for
// the statistics and "Titel enthält" (the search for TITLE-TEXT, its list closed with Esc).

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <string>

#include "browse/art_filter.h"
#include "browse/catalogue_lookups.h"
#include "browse/cd_overview.h"
#include "browse/delete_cd.h"
#include "browse/performer_search.h"
#include "browse/song_list.h"
#include "browse/title_search.h"
#include "engine/engine_error.h"
#include "engine/navigation.h"
#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "platform/input_event.h"
#include "platform/memory_console.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/engine_defaults.h"
#include "tv/application.h"

namespace {

using namespace kavelo;

// Answers every dialog with the keys queued for it; Esc when none are queued.
class AnsweringApp : public TApplication {
 public:
  explicit AnsweringApp(MemoryConsole& console) : console_(console) {}
  void Idle() override {
    TApplication::Idle();
    if (console_.PendingEvents() > 0) return;
    if (keys_.empty()) {
      console_.PushKey(kb::kEsc);
      return;
    }
    console_.PushKey(keys_.front());
    keys_.pop_front();
  }
  void Queue(const std::string& text) {
    for (char c : text) keys_.push_back(static_cast<uint8_t>(c));
  }
  void Queue(uint16_t key) { keys_.push_back(key); }
  void Clear() { keys_.clear(); }

 private:
  MemoryConsole& console_;
  std::deque<uint16_t> keys_;
};

// The best of runs timings of work, in milliseconds; prepare runs untimed before each.
double BestMs(int runs, const std::function<void()>& prepare, const std::function<void()>& work) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    prepare();
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

void Report(const char* name, double ms) {
  std::printf("%-22s %10.2f ms\n", name, ms);
}

int Run(const std::string& performer, const std::string& titleText) {
  EngineDefaults();
  OpenCdTable();
  OpenSongTable();
  OpenGadTable();
  Select(kCdArea);
  MemoryConsole console;
  SetConsole(&console);
  AnsweringApp app(console);
  const int32_t middle = std::max(1, RecCount() / 2);
  bool found = false;

  Report("CD-Liste (Esc)", BestMs(
                               3, [] { GoTop(); }, [] { ShowCdOverview(); }));
  Report("Song-Liste", BestMs(
                           5, [&] { GO(middle); }, [] { ShowSongList(false); }));
  std::string title;
  Report("CD-Titel suchen", BestMs(
                                5,
                                [&] {
                                  GO(middle);
                                  title = std::string(Buffers().Cd.Titel.View()).substr(0, 12);
                                  GoTop();
                                  app.Clear();
                                  app.Queue(title);
                                  app.Queue(kb::kEnter);
                                },
                                [] { FindCdByTitle(); }));
  Report("Interpret suchen", BestMs(
                                 3,
                                 [&] {
                                   GoTop();
                                   app.Clear();
                                   app.Queue(performer);
                                   app.Queue(kb::kEnter);
                                   app.Queue(kb::kEnter);
                                 },
                                 [&] { FindPerformer(found); }));
  // A performer the table has (that of the last song stored), from the first of its CDs in
  // number order through every further one to "Keine weitere CD": the whole song table walked
  // in CDSNR order.
  Select(kSongArea);
  GO(RecCount());
  const std::string stored = RTrim(Buffers().Song.Interpret.View());
  Select(kCdArea);
  int cds = 0;
  Report("Weitersuchen bis Ende", BestMs(
                                      1,
                                      [&] {
                                        GoTop();
                                        app.Clear();
                                        app.Queue(stored);
                                        app.Queue(kb::kEnter);
                                      },
                                      [&] {
                                        for (FindPerformer(found); found; ++cds) {
                                          app.Clear();
                                          app.Queue(kb::kEnter);
                                          FindNextPerformer(found);
                                        }
                                      }));
  std::printf("(%d CDs von %s)\n", cds, stored.c_str());
  Report("Filter C ein", BestMs(
                             5,
                             [&] {
                               SwitchArtFilterOff();
                               GO(middle);
                               app.Clear();
                               app.Queue("C");
                               app.Queue(kb::kEnter);
                             },
                             [] { SwitchArtFilterOn(); }));
  SwitchArtFilterOff();
  Report("Statistik", BestMs(
                          3,
                          [&] {
                            GO(middle);
                            app.Clear();
                          },
                          [] { ShowStatistics(); }));
  if (!titleText.empty()) {
    Report("Titel enthaelt", BestMs(
                                 3,
                                 [&] {
                                   GO(middle);
                                   app.Clear();
                                   app.Queue(titleText);
                                   app.Queue(kb::kEnter);
                                 },
                                 [] { FindInTitles(); }));
  }
  Report("CD loeschen", BestMs(
                            2,
                            [&] {
                              GO(std::max(1, RecCount() / 2));
                              app.Clear();
                              app.Queue(kb::kEnter);
                            },
                            [] { DeleteCurrentCd(); }));
  SetConsole(nullptr);
  CloseAllAreas();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4 || ::chdir(argv[1]) != 0) {
    std::fprintf(stderr,
                 "usage: lists_bench DIR PERFORMER [TITLE-TEXT] (DIR a copy of a catalogue)\n");
    return 2;
  }
  try {
    return Run(argv[2], argc == 4 ? argv[3] : "");
  } catch (const kavelo::EngineError& e) {
    std::fprintf(stderr, "lists_bench: engine error %d\n", e.Code());
    return 1;
  }
}
