// Writes a generated catalogue for the benchmarks into the current folder: CD1.DBF with
// `cds` CDs numbered 1..cds, CD2.DBF with 12 songs each, CDGAD.DBF empty. The tables are
// written through the engine without index files and with write-through off (a benchmark
// fixture need not survive a crash); `kavelo-db reindex` builds the index files afterwards.
// The same arguments always give the same bytes.
//
//   bench_make_catalogue CDS

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/editing.h"
#include "engine/engine_error.h"
#include "engine/engine_settings.h"
#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "platform/cp437.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/cd_number.h"
#include "store/table_layouts.h"

namespace {

using namespace kavelo;

constexpr int kSongsPerCd = 12;
// Performer indexes run from 0 to 2499. The 14 first and 12 last names give only 168 pairs, so the
// index at the end of the name is what keeps the performers distinct.
constexpr int kPerformers = 2500;

const char* const kWords[] = {
    "Love",   "Night", "Blue",  "Heart", "Dance", "Rain",  "Fire",   "Moon",   "Summer",
    "River",  "Road",  "Dream", "Home",  "Light", "Wild",  "Sweet",  "Song",   "Time",
    "Stars",  "Ocean", "Gold",  "Eyes",  "Sky",   "Rock",  "Baby",   "Angel",  "City",
    "Lonely", "Ghost", "Train", "Storm", "Queen", "Radio", "Winter", "Morgen", "Sonne"};
const char* const kFirst[] = {"Anna", "Bernd", "Clara", "Dieter", "Eva",   "Frank", "Greta",
                              "Hans", "Inge",  "Jonas", "Karin",  "Lukas", "Maria", "Nora"};
const char* const kLast[] = {"Müller", "Schmidt", "Schäfer", "Weiß",  "Becker", "Hoffmann",
                             "Krüger", "Wagner",  "Koch",    "Braun", "Groß",   "Lange"};
// Repeated letters serve as weights: a draw over the ten places gives C in six of ten cases and L,
// M, K and D in one each.
const char kArts[] = "CCCCCCLMKD";

// Both limits are included, and maxWords must not be below minWords: for 1 and 4 the remainder is
// 0 to 3, so n is 1 to 4. The C++ standard fixes the numbers std::mt19937 delivers but not those
// of its distributions, so taking remainders keeps the bytes the same with any library.
std::string Words(std::mt19937& rng, int minWords, int maxWords) {
  std::string text;
  int n = minWords + static_cast<int>(rng() % static_cast<unsigned>(maxWords - minWords + 1));
  for (int i = 0; i < n; ++i) {
    if (i > 0) text += ' ';
    text += kWords[rng() % std::size(kWords)];
  }
  return text;
}

// Index 100 gives 100 % 14 = 2, Clara, and 100 / 14 = 7, Wagner: "Clara Wagner 100". The last
// names hold umlauts and are converted to the code page of the tables.
std::string Performer(int index) {
  std::string name = kFirst[index % std::size(kFirst)];
  name += ' ';
  name += Utf8ToCp437(kLast[(index / std::size(kFirst)) % std::size(kLast)]);
  name += ' ' + std::to_string(index);
  return name;
}

// Minutes are not split into hours, and short text is padded on the left: 245 seconds at width 5
// give " 4:05". Text longer than width is not cut.
std::string Duration(int seconds, int width) {
  std::string text = std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") +
                     std::to_string(seconds % 60);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

void Generate(int cds) {
  Settings().writeThrough = false;
  CreateCatalogueTables();
  CatalogBuffers& b = Buffers();
  Select(kCdArea);
  USE(TableAlias(kCdArea), &b.Cd, sizeof b.Cd);
  Select(kSongArea);
  USE(TableAlias(kSongArea), &b.Song, sizeof b.Song);
  // The fixed seed and the order of the draws below determine the contents. Adding, dropping or
  // moving a single rng() call changes the records after it.
  std::mt19937 rng(1983);
  for (int nr = 1; nr <= cds; ++nr) {
    int performer = static_cast<int>(rng() % kPerformers);
    int total = 0;
    Select(kSongArea);
    // The songs come before their CD because its playing time is their sum.
    for (int s = 1; s <= kSongsPerCd; ++s) {
      // 120 to 419 seconds, so twelve songs come to at most 5028 seconds, "83:48", which fits the
      // CD's width of 7.
      int seconds = 120 + static_cast<int>(rng() % 300);
      total += seconds;
      ClearRecord();
      b.Song.SongNr = s;
      b.Song.CdNr = CdNumberText(nr);
      // About one song in five draws a performer of its own; the others carry the CD's.
      b.Song.Interpret =
          Performer(rng() % 5 == 0 ? static_cast<int>(rng() % kPerformers) : performer);
      b.Song.Titel = Words(rng, 1, 4);
      b.Song.Dauer = Duration(seconds, 5);
      Append();
    }
    // ClearRecord and Append work on the selected area, so it must be switched back before the CD
    // is written.
    Select(kCdArea);
    ClearRecord();
    b.Cd.Nr = CdNumberText(nr);
    b.Cd.Titel = Words(rng, 1, 5);
    b.Cd.Interpret = Performer(performer);
    b.Cd.Dauer = Duration(total, 7);
    b.Cd.Jahr = std::to_string(1960 + static_cast<int>(rng() % 60));
    // The - 1 leaves out the terminating zero of the string.
    b.Cd.Art = std::string(1, kArts[rng() % (sizeof kArts - 1)]);
    b.Cd.AnzahlTitel = kSongsPerCd;
    b.Cd.Stil = Words(rng, 1, 2);
    Append();
  }
  Select(kGadArea);
  CloseAllAreas();
}

}  // namespace

int main(int argc, char** argv) {
  // atoi gives 0 for text without a number, so such an argument also ends in the usage message.
  if (argc != 2 || std::atoi(argv[1]) < 1) {
    std::fprintf(stderr, "usage: bench_make_catalogue CDS\n");
    return 2;
  }
  try {
    Generate(std::atoi(argv[1]));
  } catch (const EngineError& error) {
    std::fprintf(stderr, "error %d: %s\n", error.Code(), Cp437ToUtf8(error.Text()).c_str());
    return 1;
  }
  return 0;
}
