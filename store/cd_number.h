#pragma once
// The CD number as the tables hold it: a decimal right-aligned in the width of the CD
// record's Nr field, which the song's CdNr and the pool's GadNr share.

#include <cstdint>
#include <string>

#include "store/records.h"

namespace kavelo {

inline constexpr int kCdNumberWidth = static_cast<int>(decltype(CdRecord::Nr)::kCapacity);
static_assert(decltype(SongRecord::CdNr)::kCapacity == kCdNumberWidth &&
                  decltype(GadRecord::GadNr)::kCapacity == kCdNumberWidth,
              "a CD number has one width in every table");

// nr right-aligned in kCdNumberWidth, blank-padded on the left (a wider number is not cut).
std::string CdNumberText(int32_t nr);

}  // namespace kavelo
