/*
 * Creates a new catalogue and fills it with generated CDs. The order matters: an existing
 * catalogue is refused before any table is created, and the tables are opened for bulk writes
 * before the first CD is appended. MakeDemoCatalogue returns the CDs and the numbers it left out,
 * Prepared converts each CD for the writer, and the areas are closed before success is reported.
 */
#include <string>
#include <vector>

#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "platform/cp437.h"
#include "store/catalog_tables.h"
#include "store/cd_number.h"
#include "store/free_number_pool.h"
#include "store/table_layouts.h"
#include "tools/kavelo-db/catalogue_writer.h"
#include "tools/kavelo-db/demo_data.h"
#include "tools/kavelo-db/tool_commands.h"

namespace kavelo {

namespace {

// The demo CD as the importers hand their CDs to the writer: songs numbered from 1.
PreparedCd Prepared(const DemoCd& cd) {
  PreparedCd prepared;
  prepared.nr = cd.nr;
  prepared.titel = cd.titel;
  prepared.interpret = cd.interpret;
  prepared.dauer = cd.dauer;
  prepared.jahr = cd.jahr;
  prepared.art = std::string(1, cd.art);
  prepared.anzahlTitel = static_cast<int32_t>(cd.songs.size());
  prepared.stil = cd.stil;
  prepared.sonst = cd.sonst;
  int32_t songNr = 0;
  for (const DemoSong& song : cd.songs) {
    // Incremented before use, so the first song gets number 1.
    prepared.songs.push_back(PreparedSong{++songNr, song.interpret, song.titel, song.dauer});
  }
  return prepared;
}

}  // namespace

int DemoCommand(int cdCount) {
  if (RefuseExistingCatalogue()) return kToolFailed;
  CreateCatalogueTables();
  OpenCatalogueForBulkWrites(kBulkIndexPoolBytes);
  std::vector<int> freeNumbers;
  std::vector<DemoCd> cds = MakeDemoCatalogue(cdCount, &freeNumbers);
  std::size_t songs = 0;
  for (const DemoCd& cd : cds) {
    AppendCdWithSongs(Prepared(cd), cd.nr);
    songs += cd.songs.size();
  }
  // The numbers skipped between the CDs go into the pool in the text form that CdNumberText gives
  // them.
  for (int nr : freeNumbers) PoolAdd(CdNumberText(nr));
  CloseAllAreas();
  Say("Demo-Katalog angelegt: " + std::to_string(cds.size()) + " CDs, " + std::to_string(songs) +
      " Titel, " + std::to_string(freeNumbers.size()) + " freie Nummern.");
  return kToolOk;
}

}  // namespace kavelo
