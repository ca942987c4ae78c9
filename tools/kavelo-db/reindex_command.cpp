#include <vector>

#include "engine/commit_file.h"
#include "engine/index_on.h"
#include "engine/table_files.h"
#include "engine/upkeep_marker.h"
#include "engine/work_area.h"
#include "platform/cp437.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/engine_defaults.h"
#include "store/journal_roll_forward.h"
#include "tools/kavelo-db/tool_commands.h"

namespace kavelo {

namespace {

// Opens the table of area with its record buffer and no index file.
void UseTable(int area) {
  CatalogBuffers& b = Buffers();
  Select(area);
  if (area == kCdArea) USE(TableAlias(area), &b.Cd, sizeof b.Cd);
  if (area == kSongArea) USE(TableAlias(area), &b.Song, sizeof b.Song);
  if (area == kGadArea) USE(TableAlias(area), &b.Gad, sizeof b.Gad);
}

}  // namespace

// All three tables are opened (and so checked) before any index file is touched, and each
// index file is built from its table without opening the old one, which may be too damaged to
// open: the build writes the new file beside the old one and renames it over it. A build that
// fails (a full disk, say) removes the file of its own name, so that nothing stale is opened as
// that index, and leaves the files after it as they were. Afterwards the catalogue is
// opened as the program opens it, which proves that the new files fit. A write group cut short
// in its commit is finished before any table is opened, and a damaged journal stops it first.
int ReindexCommand() {
  EngineDefaults();
  RequireWholeJournal();
  FinishWriteGroup();
  for (int area : {kCdArea, kSongArea, kGadArea}) UseTable(area);
  SayOpenNotices();
  // The files of a table are built side by side from one read of it.
  for (int area : {kCdArea, kSongArea, kGadArea}) {
    std::vector<IndexOnFile> files;
    for (const CatalogIndex& index : CatalogIndexes()) {
      if (index.area == area) files.push_back(IndexOnFile{index.key, index.nameText});
    }
    Select(area);
    Index_On_Many(files);
  }
  for (int area : {kCdArea, kSongArea, kGadArea}) {
    EraseFile(UpkeepMarkerName(TableFileName(TableAlias(area))));
  }
  CloseAllAreas();
  OpenCatalogue();
  CloseAllAreas();
  Say("Die sieben Indexdateien sind neu aufgebaut.");
  return kToolOk;
}

}  // namespace kavelo
