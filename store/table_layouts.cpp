#include "store/table_layouts.h"

#include "engine/table_files.h"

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

void CreateCatalogueTables() {
  CreateTable("CD1", CdFields());
  CreateTable("CD2", SongFields());
  CreateTable("CDGAD", GadFields());
}

}  // namespace kavelo
