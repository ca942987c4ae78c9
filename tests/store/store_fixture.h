#pragma once
// Test support for the catalogue store: the three empty tables made in a fresh current folder,
// the program's engine switches set, and the tables opened with their index files as at start.

#include <gtest/gtest.h>

#include <string>

#include "engine/editing.h"
#include "engine/engine_settings.h"
#include "engine/index_process_state.h"
#include "engine/navigation.h"
#include "engine/scratch_folder.h"
#include "engine/table_files.h"
#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "engine/work_area_registry.h"
#include "platform/program_state.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/cd_journal.h"
#include "store/cd_number.h"
#include "store/engine_defaults.h"
#include "store/lookup_state.h"
#include "store/settings_file.h"
#include "store/table_layouts.h"

namespace kavelo {

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    EngineDefaults();
    CreateCatalogueTables();
  }
  void TearDown() override {
    CloseAllAreas();
    ResetProgramState();
  }

  static void OpenAll() {
    OpenCdTable();
    OpenSongTable();
    OpenGadTable();
    Select(kCdArea);
  }

  // Closes everything and starts again from three empty tables without index files.
  static void FreshCatalogue() {
    CloseAllAreas();
    for (const CatalogIndex& index : CatalogIndexes()) EraseFile(index.fileName);
    CreateCatalogueTables();
  }

  static std::string Number(int nr) { return CdNumberText(nr); }

  // The journal of changing the CD of record recNo (number from) to number to, as it stands
  // before the change begins.
  static void RecordNumberChange(int32_t recNo, int from, int to) {
    Journal journal;
    journal.kind = JournalKind::kNumberChange;
    journal.cdRecNo = recNo;
    Select(kCdArea);
    GO(recNo);
    journal.cd = Buffers().Cd;
    journal.cd.Nr = Number(to);
    journal.hasImage = true;
    journal.number = to;
    journal.oldNr = Number(from);
    WriteJournal(journal);
  }

  // Appends a CD to the table of area 1 (which stays current).
  static void AddCd(int nr, const std::string& titel = "Titel",
                    const std::string& interpret = "Interpret") {
    Select(kCdArea);
    ClearRecord();
    Buffers().Cd.Nr = Number(nr);
    Buffers().Cd.Titel = titel;
    Buffers().Cd.Interpret = interpret;
    Append();
  }

  // Appends a record with this GadNr to the pool table; area 1 is current afterwards.
  static void AddGad(const std::string& gadNr, int32_t palette = 0, bool markers = false) {
    Select(kGadArea);
    ClearRecord();
    Buffers().Gad.GadNr = gadNr;
    Buffers().Gad.Palette = palette;
    Buffers().Gad.Markers = markers;
    Append();
    Select(kCdArea);
  }

  testing::ScratchFolder folder_;
};

}  // namespace kavelo
