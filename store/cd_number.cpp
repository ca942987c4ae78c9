#include "store/cd_number.h"

#include "engine/text_routines.h"

namespace kavelo {

std::string CdNumberText(int32_t nr) {
  return NumToStr(nr, kCdNumberWidth);
}

}  // namespace kavelo
