#pragma once
// The three tables of the catalogue with their index files, and the opening of each table in
// its work area as the program does it at start.
//
//   area  alias  file       buffer      index files (slot order)
//   1     CD1    CD1.DBF    CdRecord    CDNR.IND, CDTITEL.IND, CDINTER.IND
//   2     CD2    CD2.DBF    SongRecord  CDSNR.IND, CDSTITEL.IND, CDSINTER.IND
//   3     CDGAD  CDGAD.DBF  GadRecord   CDGADNR.IND
//
// Slot 1 of each table is its controlling index. Every index file is opened with NOCACHE.

#include <string>
#include <vector>

#include "engine/index_hooks.h"

namespace kavelo {

inline constexpr int kCdArea = 1;
inline constexpr int kSongArea = 2;
inline constexpr int kGadArea = 3;

// One index file of the catalogue.
struct CatalogIndex {
  int area;
  int slot;
  const char* fileName;  // as on disk, e.g. "CDNR.IND"
  const char* nameText;  // as handed to the engine, e.g. "CDNR NOCACHE"
  KeyFunction key;
  const char* buildTitle;  // the progress window's title while the file is built
  // Built by the engine's entry that builds a file and attaches it at once as index 1 (the
  // other files are built and left closed).
  bool buildAttaches;
};

// The seven index files, in the order in which a missing one is built: per table the order
// title, number, performer (CDTITEL, CDNR, CDINTER, CDSTITEL, CDSNR, CDSINTER, CDGADNR).
const std::vector<CatalogIndex>& CatalogIndexes();

// How many index slots the catalogue uses in area (3, 3, 1).
int IndexSlotsOfArea(int area);

// The alias of the table of area, the name handed to USE ("CD1", "CD2", "CDGAD").
std::string TableAlias(int area);

// Each Open...Table opens its table with USE, builds the missing index files of it together
// (side by side where the engine can) behind one progress window of the engine (column 10, row
// 12 to column 70, row 14, attribute 132, the build title of the first missing file in build
// order, the scale measuring the work of all of them), opens the index files in their slots
// and makes slot 1 controlling.
// OpenCdTable leaves area 1 current (RestOnCdTable); the other two leave the area current that
// was current before. A missing or damaged table is an engine error. An index file that does not
// fit its table (IndexFileFits) is an engine error with kReport (a check must see it) and is built
// afresh like a missing one with kRebuild (the program's start: index files hold nothing the
// tables do not). In both modes every index file of a table whose upkeep marker shows a
// change cut short is built afresh (the marker is removed afterwards). With kRebuild a table the
// program may not write to is error 5 saying that the catalogue is write-protected, and a damaged
// table (errors 201, 202) is the engine's error with the advice to copy the folder and check it.
enum class UnfitIndex { kReport, kRebuild };
void OpenCdTable(UnfitIndex unfit = UnfitIndex::kReport);
void OpenSongTable(UnfitIndex unfit = UnfitIndex::kReport);
void OpenGadTable(UnfitIndex unfit = UnfitIndex::kReport);

// Opens the catalogue as whoever uses it does, the program at start and kavelo-db: a damaged
// journal stops it before anything is written (RequireWholeJournal), then a write group that
// a stop cut short in its commit is finished (FinishWriteGroup, before any table is opened;
// not with Settings().readOnly, which writes nothing), then the three tables are opened as
// above; area 1 is left current.
void OpenCatalogueTables(UnfitIndex unfit);

}  // namespace kavelo
