#pragma once
// The CD number as the tables hold it: a decimal right-aligned in the width of the CD
// record's Nr field, which the song's CdNr and the pool's GadNr share.

#include <cstdint>
#include <string>
#include <string_view>

#include "store/records.h"

namespace kavelo {

inline constexpr int kCdNumberWidth = static_cast<int>(decltype(CdRecord::Nr)::kCapacity);
static_assert(decltype(SongRecord::CdNr)::kCapacity == kCdNumberWidth &&
                  decltype(GadRecord::GadNr)::kCapacity == kCdNumberWidth,
              "a CD number has one width in every table");

// The highest number the field holds.
inline constexpr int32_t kHighestCdNumber = 99999;

// nr right-aligned in kCdNumberWidth, blank-padded on the left (a wider number is not cut).
std::string CdNumberText(int32_t nr);

// The value of a number text (the engine's text-to-integer conversion, 32 bits: blanks,
// thousands points and a leading "+" as it treats them; no digits: 0), so that every number
// the field holds keeps its value.
int32_t CdNumberValue(std::string_view nr);

}  // namespace kavelo
