// Fuzz target: an IND file opened in slot 1 of a small song table, walked in both directions,
// searched with FIND, and kept up through a REPLACE and an Append, on files in memory. The
// input's first byte chooses the index (song number, title or performer) and how the rest is
// taken: as the whole file, or XORed onto the file the build makes for the table (so that
// small inputs are small damages of a sound file).

#include <string>

#include "engine/editing.h"
#include "engine/engine_settings.h"
#include "engine/index_on.h"
#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "engine/table_files.h"
#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "engine_run.h"
#include "fuzz_input.h"
#include "platform/cp437.h"
#include "platform/memory_file_system.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/key_functions.h"
#include "store/table_layouts.h"

namespace {

using namespace kavelo;

constexpr int kSongs = 24;
constexpr int kMaxSteps = 200;

struct Choice {
  StoreKey key;
  const char* name;
  const char* probe;
};
const Choice kChoices[] = {{KeySongNr, "CDSNR", "    3"},
                           {KeySongTitel, "CDSTITEL", "TITEL 1"},
                           {KeySongInter, "CDSINTER", "SAENGER"}};

// The song table of kSongs records, written once and copied into each run's files.
std::string SongTable() {
  static const std::string bytes = [] {
    MemoryFileSystem files;
    SetFileSystem(&files);
    CreateTable("CD2", SongFields());
    CatalogBuffers& b = Buffers();
    Select(kSongArea);
    USE("CD2", &b.Song, sizeof b.Song);
    for (int i = 1; i <= kSongs; ++i) {
      ClearRecord();
      b.Song.SongNr = i % 13;
      b.Song.CdNr = NumToStr(1 + i / 5, 5);
      b.Song.Titel = "Titel " + std::to_string(i % 7);
      b.Song.Interpret = i % 3 == 0 ? "Sänger"_cp : "Band"_cp;
      Append();
    }
    CloseAllAreas();
    SetFileSystem(nullptr);
    return files.Get("CD2.DBF");
  }();
  return bytes;
}

// The index file the build makes for the table.
std::string SoundIndex(const Choice& choice) {
  MemoryFileSystem files;
  files.Put("CD2.DBF", SongTable());
  SetFileSystem(&files);
  Select(kSongArea);
  USE("CD2", &Buffers().Song, sizeof Buffers().Song);
  Index_On(choice.key, choice.name);
  CloseAllAreas();
  SetFileSystem(nullptr);
  return files.Get(std::string(choice.name) + ".IND");
}

void Exercise(const Choice& choice) {
  CatalogBuffers& b = Buffers();
  Select(kSongArea);
  USE("CD2", &b.Song, sizeof b.Song);
  Set_Index_To(choice.key, choice.name, 1);
  int steps = 0;
  for (GoTop(); !dEOF() && steps < kMaxSteps; SKIP(1)) ++steps;
  for (GoBottom(); !dBOF() && steps < 2 * kMaxSteps; SKIP(-1)) ++steps;
  FIND(choice.probe);
  FIND("");
  GO(kSongs / 2);
  b.Song.Titel = "Neu";
  b.Song.SongNr = 99;
  REPLACE();
  ClearRecord();
  b.Song.Titel = "Anhang";
  Append();
  for (GoTop(); !dEOF() && steps < 3 * kMaxSteps; SKIP(1)) ++steps;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string table = SongTable();
  const std::size_t which = data[0] % std::size(kChoices);
  const Choice& choice = kChoices[which];
  std::string index = fuzz::Bytes(data + 1, size - 1);
  if (data[0] / std::size(kChoices) % 2 == 1) {
    static const std::string sound[] = {SoundIndex(kChoices[0]), SoundIndex(kChoices[1]),
                                        SoundIndex(kChoices[2])};
    std::string damaged = sound[which];
    for (std::size_t i = 0; i < index.size() && i < damaged.size(); ++i) damaged[i] ^= index[i];
    index = damaged;
  }
  MemoryFileSystem files;
  files.Put("CD2.DBF", table);
  files.Put(std::string(choice.name) + ".IND", index);
  fuzz::RunOnFiles(files, [&] {
    Settings().writeThrough = true;
    Exercise(choice);
  });
  return 0;
}
