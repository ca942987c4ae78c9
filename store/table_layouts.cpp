#include "store/table_layouts.h"

#include "engine/engine_error.h"
#include "engine/error_codes.h"
#include "engine/table_files.h"
#include "platform/cp437.h"
#include "platform/file_system.h"

namespace kavelo {

std::vector<DbfField> CdFields() {
  return {{"NR", 'C', 5, 0},       {"TITEL", 'C', 40, 0}, {"INTERPRET", 'C', 30, 0},
          {"DAUER", 'C', 7, 0},    {"JAHR", 'C', 4, 0},   {"ART", 'C', 1, 0},
          {"ANZTITEL", 'N', 3, 0}, {"STIL", 'C', 20, 0},  {"SONST", 'C', 30, 0}};
}

std::vector<DbfField> SongFields() {
  return {{"SONGNR", 'N', 3, 0},
          {"CDNR", 'C', 5, 0},
          {"INTERPRET", 'C', 30, 0},
          {"TITEL", 'C', 32, 0},
          {"DAUER", 'C', 5, 0}};
}

std::vector<DbfField> GadFields() {
  return {{"GADNR", 'C', 5, 0}, {"PALETTE", 'N', 1, 0}, {"MARKERS", 'L', 1, 0}};
}

// Each table is written beside its name first and renamed into place only when all three are
// complete, so a full disk leaves no table behind (a table of 0 bytes would make the folder
// look like a catalogue that cannot be opened).
void CreateCatalogueTables() {
  struct Table {
    const char* temp;
    const char* file;
    std::vector<DbfField> fields;
  };
  const Table tables[] = {{"CD1.$$$", "CD1.DBF", CdFields()},
                          {"CD2.$$$", "CD2.DBF", SongFields()},
                          {"CDGAD.$$$", "CDGAD.DBF", GadFields()}};
  auto removeTemps = [&] {
    int ignored = 0;
    for (const Table& t : tables) Files().Remove(t.temp, &ignored);
  };
  try {
    for (const Table& t : tables) CreateTable(t.temp, t.fields);
  } catch (...) {
    removeTemps();
    throw;
  }
  for (const Table& t : tables) {
    int error = 0;
    if (!Files().KeepAttributes(t.temp, t.file, &error) ||
        !Files().Rename(t.temp, t.file, &error)) {
      removeTemps();
      RaiseIoError(error, IoStep::kWrite,
                   "Fehler beim Umbenennen von "_cp + t.temp + " in " + t.file + " [CREATE]");
    }
  }
}

}  // namespace kavelo
