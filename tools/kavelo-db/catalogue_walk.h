#pragma once
// The CDs of the open catalogue in number order, each with its songs in song number order, as
// UTF-8 texts without their padding; records carrying the deletion mark are passed over. Two
// CDs with one number both get the songs of that number, since a song belongs to every CD
// whose number its CdNr names.
//
// The order is that of the CDNR and CDSNR keys (number, then record number; CD number, song
// number, record number), taken from the tables themselves: they are read in record order
// and sorted in memory, which spares the index walk its key computations on every step.

#include <cstdint>
#include <functional>

#include "disc/import_cd.h"

namespace kavelo {

// Calls visit for every CD (recNo: its record number in CD1.DBF). With withSongs false the
// songs are not read. No work area moves.
void ForEachCd(bool withSongs, const std::function<void(const ImportCd& cd, int32_t recNo)>& visit);

}  // namespace kavelo
