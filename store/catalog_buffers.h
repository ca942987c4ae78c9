#pragma once
// The program-wide record buffers: the current record of work area 1 (CDs), 2 (songs) and 3
// (free numbers). USE binds them to their areas; every part of the program reads and writes
// the tables through them.

#include "store/records.h"

namespace kavelo {

struct CatalogBuffers {
  CdRecord Cd{};
  SongRecord Song{};
  GadRecord Gad{};
};

// The one set of buffers of the process.
CatalogBuffers& Buffers();

}  // namespace kavelo
