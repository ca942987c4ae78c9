#pragma once
// The CDs of the open catalogue in number order, each with its songs in song number order, as
// UTF-8 texts without their padding; records carrying the deletion mark are passed over. Two
// CDs with one number both get the songs of that number, since a song belongs to every CD
// whose number its CdNr names.
//
// The order is that of the CDNR and CDSNR keys (number, then record number; CD number, song
// number, record number): the CDs are walked in CDNR order and each CD's songs found through
// CDSNR, so that the memory held is one CD's, whatever the catalogue's size.

#include <cstdint>
#include <functional>

#include "disc/import_cd.h"
#include "store/records.h"

namespace kavelo {

// A CD's record and a song's as the walk gives them (the CD without its songs).
ImportCd CdOfRecord(const CdRecord& record);
ImportSong SongOfRecord(const SongRecord& record);

// Calls visit for every CD (recNo: its record number in CD1.DBF). With withSongs false the
// songs are not read. The CD and song areas (CDNR and CDSNR controlling, as the catalogue
// opens them) are back on their records afterwards, the current area too.
void ForEachCd(bool withSongs, const std::function<void(const ImportCd& cd, int32_t recNo)>& visit);

}  // namespace kavelo
