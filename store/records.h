#pragma once
// The record buffers of the three tables. The engine maps each file record onto its buffer:
// byte 0 the deletion mark, then one member per field in file order, packed without gaps
// (character field C n: PStr<n> holding all n characters; numeric without decimals: int32;
// logical: one byte).
//
//   CdRecord   (CD1.DBF, work area 1): 150 bytes
//   SongRecord (CD2.DBF, work area 2):  81 bytes
//   GadRecord  (CDGAD.DBF, work area 3): 12 bytes

#include <cstdint>

#include "platform/pstr.h"

namespace kavelo {

#pragma pack(push, 1)

struct CdRecord {
  bool Deleted;
  PStr<5> Nr;  // CD number, a decimal right-aligned in 5 characters
  PStr<40> Titel;
  PStr<30> Interpret;
  PStr<7> Dauer;
  PStr<4> Jahr;
  PStr<1> Art;  // kind of sound carrier, one upper-case letter
  int32_t AnzahlTitel;
  PStr<20> Stil;
  PStr<30> Sonst;
};

struct SongRecord {
  bool Deleted;
  int32_t SongNr;
  PStr<5> CdNr;
  PStr<30> Interpret;
  PStr<32> Titel;
  PStr<5> Dauer;
};

struct GadRecord {
  bool Deleted;
  PStr<5> GadNr;
  int32_t Palette;
  bool Markers;
};

#pragma pack(pop)

static_assert(sizeof(CdRecord) == 150, "CD1.DBF buffer layout");
static_assert(sizeof(SongRecord) == 81, "CD2.DBF buffer layout");
static_assert(sizeof(GadRecord) == 12, "CDGAD.DBF buffer layout");

}  // namespace kavelo
