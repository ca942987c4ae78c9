#include "store/catalog_tables.h"

#include <cerrno>

#include "engine/commit_file.h"
#include "engine/engine_error.h"
#include "engine/engine_settings.h"
#include "engine/error_codes.h"
#include "engine/index_build.h"
#include "engine/index_on.h"
#include "engine/index_operations.h"
#include "engine/index_slots.h"
#include "engine/navigation.h"
#include "engine/progress_window.h"
#include "engine/table_files.h"
#include "engine/upkeep_marker.h"
#include "engine/work_area.h"
#include "engine/work_area_registry.h"
#include "platform/cp437.h"
#include "platform/file_system.h"
#include "store/area_scope.h"
#include "store/catalog_buffers.h"
#include "store/catalogue_progress.h"
#include "store/index_file_fit.h"
#include "store/journal_roll_forward.h"
#include "store/key_functions.h"

namespace kavelo {

namespace {

// Said after the engine's text when a table does not open at start.
constexpr std::string_view kDamagedTableAdvice =
    "\rKavelo ändert die Tabelle nicht. Sichern Sie den Ordner (eine Kopie aller"
    "\rDateien) und prüfen Sie ihn mit: kavelo-db check ORDNER"_cp;

// Builds the missing index files of the current area's table together behind one progress
// window, which carries the title of the first of them and measures the work of all. The file
// that the engine's entry builds and attaches at once is attached as index 1 afterwards.
void BuildMissing(const std::vector<const CatalogIndex*>& missing) {
  if (missing.empty()) return;
  ActivityOn();
  WithCatalogueScale(missing.front()->buildTitle);
  ProgressStart(IndexBuildSteps(missing.size(), RecCount()));
  std::vector<IndexOnFile> files;
  const CatalogIndex* attached = nullptr;
  for (const CatalogIndex* index : missing) {
    files.push_back(IndexOnFile{index->key, index->nameText});
    if (index->buildAttaches) attached = index;
  }
  if (attached != nullptr) AreaIndexSlots(CurrentArea()).CloseAll();
  Index_On_Many(files);
  if (attached != nullptr) Set_Index_To(attached->key, attached->nameText, 1);
  ProgressEnd();
  ActivityOff();
}

// The program changes its tables, so at start a table it may not write to is named as such
// (the engine's open would only say that it cannot open the file): error 5 with the reason.
void RequireWritable(int area) {
  const std::string path = TableFileName(TableAlias(area));
  int error = 0;
  if (!Files().Exists(path) || Files().Open(path, OpenMode::kReadWrite, &error)) return;
  if (error == EACCES || error == EPERM || error == EROFS) {
    RaiseEngineError(kErrAccessDenied,
                     "Der Katalog ist schreibgeschützt: "_cp + path +
                         " darf nicht geändert werden. Kavelo braucht das Schreibrecht "
                         "auf den Ordner und seine Dateien. [USE]"_cp);
  }
}

// Opens the table of area with buffer, builds its missing index files in build order (with
// kRebuild also those that do not fit the table), opens all of them in their slots and, when
// asked, makes slot 1 controlling.
void OpenTable(int area, void* buffer, std::size_t size, bool setOrder, UnfitIndex unfit) {
  const AreaScope opened(area);
  if (unfit == UnfitIndex::kRebuild) RequireWritable(area);
  try {
    USE(TableAlias(area), buffer, size);
  } catch (const EngineError& e) {
    // Nothing is guessed about the user's records: the table stays as it is, and the program
    // says how to go on.
    if (unfit != UnfitIndex::kRebuild || (e.Code() != kErrBadTable && e.Code() != kErrBufferSize)) {
      throw;
    }
    RaiseEngineError(e.Code(), e.Text() + std::string(kDamagedTableAdvice));
  }
  // A change that a kill cut short leaves the table's upkeep marker: every index file of the
  // table may be stale then, however its header looks, so it is built afresh in both modes.
  const std::string marker = UpkeepMarkerName(TableFileName(TableAlias(area)));
  const bool interrupted = Files().Exists(marker);
  std::vector<const CatalogIndex*> missing;
  for (const CatalogIndex& index : CatalogIndexes()) {
    if (index.area != area) continue;
    if (interrupted ||
        (unfit == UnfitIndex::kRebuild &&
         !IndexFileFits(index.fileName, static_cast<int>(index.key().size()), RecCount()))) {
      EraseFile(index.fileName);
    }
    if (!FileExists(index.fileName)) missing.push_back(&index);
  }
  BuildMissing(missing);
  if (interrupted) EraseFile(marker);
  for (int slot = 1; slot <= IndexSlotsOfArea(area); ++slot) {
    for (const CatalogIndex& index : CatalogIndexes()) {
      if (index.area == area && index.slot == slot) {
        Set_Index_To(index.key, index.nameText, index.slot);
      }
    }
  }
  if (setOrder) SET_ORDER_TO(1);
}

}  // namespace

const std::vector<CatalogIndex>& CatalogIndexes() {
  static const std::vector<CatalogIndex> indexes = {
      {kCdArea, 2, "CDTITEL.IND", "CDTITEL NOCACHE", KeyCdTitel, " Erstelle Index1 Titel ", false},
      {kCdArea, 1, "CDNR.IND", "CDNR NOCACHE", KeyCdNr, " Erstelle Index2 Nr ", false},
      {kCdArea, 3, "CDINTER.IND", "CDINTER NOCACHE", KeyCdInter, " Erstelle Index3 Interpret ",
       true},
      {kSongArea, 2, "CDSTITEL.IND", "CDSTITEL NOCACHE", KeySongTitel, " Erstelle Index1 Titel ",
       false},
      {kSongArea, 1, "CDSNR.IND", "CDSNR NOCACHE", KeySongNr, " Erstelle Index2 Nr ", false},
      {kSongArea, 3, "CDSINTER.IND", "CDSINTER NOCACHE", KeySongInter,
       " Erstelle Index3 Interpret ", false},
      {kGadArea, 1, "CDGADNR.IND", "CDGADNR NOCACHE", KeyGadNr, " Erstelle Index1 GAD-Nr ", false},
  };
  return indexes;
}

int IndexSlotsOfArea(int area) {
  int slots = 0;
  for (const CatalogIndex& index : CatalogIndexes()) {
    if (index.area == area && index.slot > slots) slots = index.slot;
  }
  return slots;
}

std::string TableAlias(int area) {
  switch (area) {
    case kCdArea:
      return "CD1";
    case kSongArea:
      return "CD2";
    default:
      return "CDGAD";
  }
}

void OpenCatalogueTables(UnfitIndex unfit) {
  RequireWholeJournal();
  if (!Settings().readOnly) FinishWriteGroup();
  OpenCdTable(unfit);
  OpenSongTable(unfit);
  OpenGadTable(unfit);
}

void OpenCdTable(UnfitIndex unfit) {
  OpenTable(kCdArea, &Buffers().Cd, sizeof(CdRecord), true, unfit);
  RestOnCdTable();
}

void OpenSongTable(UnfitIndex unfit) {
  OpenTable(kSongArea, &Buffers().Song, sizeof(SongRecord), true, unfit);
}

void OpenGadTable(UnfitIndex unfit) {
  OpenTable(kGadArea, &Buffers().Gad, sizeof(GadRecord), false, unfit);
}

}  // namespace kavelo
