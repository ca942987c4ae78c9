#pragma once
// The CDs of the open catalogue in number order (the CDNR index), each with its songs in song
// number order (CDSNR), as UTF-8 texts without their padding. Records carrying the deletion
// mark are passed over. Two CDs with one number both get the songs of that number, since a
// song belongs to every CD whose number its CdNr names.

#include <cstdint>
#include <functional>

#include "tools/kavelo-db/import_cd.h"

namespace kavelo {

// Calls visit for every CD (recNo: its record number in CD1.DBF). With withSongs false the
// songs are not read. The CD table is current afterwards.
void ForEachCd(bool withSongs, const std::function<void(const ImportCd& cd, int32_t recNo)>& visit);

}  // namespace kavelo
