/*
 * Converts CD numbers to and from text by the engine's own routines.
 */
#include "store/cd_number.h"

#include "engine/text_routines.h"

namespace kavelo {

std::string CdNumberText(int32_t nr) {
  return NumToStr(nr, kCdNumberWidth);
}

int32_t CdNumberValue(std::string_view nr) {
  return TextToInt32(nr);
}

}  // namespace kavelo
