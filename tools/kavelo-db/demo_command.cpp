#include <string>
#include <vector>

#include "engine/editing.h"
#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "engine/write_group.h"
#include "platform/cp437.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/cd_number.h"
#include "store/free_number_pool.h"
#include "store/table_layouts.h"
#include "tools/kavelo-db/demo_data.h"
#include "tools/kavelo-db/tool_commands.h"

namespace kavelo {

namespace {

// Appends the CD and its songs through the engine, every index file open; they reach the disk
// together.
void AppendCd(const DemoCd& cd) {
  CatalogBuffers& b = Buffers();
  WriteGroup group({kCdArea, kSongArea});
  Select(kCdArea);
  ClearRecord();
  b.Cd.Nr = CdNumberText(cd.nr);
  b.Cd.Titel = cd.titel;
  b.Cd.Interpret = cd.interpret;
  b.Cd.Dauer = cd.dauer;
  b.Cd.Jahr = cd.jahr;
  b.Cd.Art = std::string(1, cd.art);
  b.Cd.AnzahlTitel = static_cast<int32_t>(cd.songs.size());
  b.Cd.Stil = cd.stil;
  b.Cd.Sonst = cd.sonst;
  Append();
  Select(kSongArea);
  int songNr = 0;
  for (const DemoSong& song : cd.songs) {
    ClearRecord();
    b.Song.SongNr = ++songNr;
    b.Song.CdNr = CdNumberText(cd.nr);
    b.Song.Interpret = song.interpret;
    b.Song.Titel = song.titel;
    b.Song.Dauer = song.dauer;
    Append();
  }
  Select(kCdArea);
  group.Commit();
}

}  // namespace

int DemoCommand(int cdCount) {
  if (RefuseExistingCatalogue()) return kToolFailed;
  CreateCatalogueTables();
  OpenCatalogueForBulkWrites();
  std::vector<int> freeNumbers;
  std::vector<DemoCd> cds = MakeDemoCatalogue(cdCount, &freeNumbers);
  std::size_t songs = 0;
  for (const DemoCd& cd : cds) {
    AppendCd(cd);
    songs += cd.songs.size();
  }
  for (int nr : freeNumbers) PoolAdd(CdNumberText(nr));
  CloseAllAreas();
  Say("Demo-Katalog angelegt: " + std::to_string(cds.size()) + " CDs, " + std::to_string(songs) +
      " Titel, " + std::to_string(freeNumbers.size()) + " freie Nummern.");
  return kToolOk;
}

}  // namespace kavelo
