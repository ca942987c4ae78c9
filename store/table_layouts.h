#pragma once
// The field lists of the three tables, which bind them to their record buffers. The program
// binds fields by position and type; the names are only what other dBASE tools show.
//
//   CD1.DBF    NR C5, TITEL C40, INTERPRET C30, DAUER C7, JAHR C4, ART C1, ANZTITEL N3,
//              STIL C20, SONST C30                                  -> CdRecord (150 bytes)
//   CD2.DBF    SONGNR N3, CDNR C5, INTERPRET C30, TITEL C32, DAUER C5 -> SongRecord (81)
//   CDGAD.DBF  GADNR C5, PALETTE N1, MARKERS L1                       -> GadRecord (12)

#include <vector>

#include "engine/dbf_format.h"

namespace kavelo {

std::vector<DbfField> CdFields();
std::vector<DbfField> SongFields();
std::vector<DbfField> GadFields();

// Creates the three tables empty in the current folder (replacing files of those names).
void CreateCatalogueTables();

}  // namespace kavelo
