#include "store/cd_numbers.h"

#include "engine/engine_settings.h"
#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "engine/text_routines.h"
#include "store/catalog_buffers.h"
#include "store/lookup_state.h"

namespace kavelo {

namespace {

// Back to recNo when it is a record of the table; a position past the end is kept as it is.
void GoBackTo(int32_t recNo) {
  if (recNo >= 1 && recNo <= RecCount()) GO(recNo);
}

}  // namespace

int32_t CdNumberValue(std::string_view nr) {
  return TextToInt32(nr);
}

std::string CdNumberText(int32_t value) {
  return NumToStr(value, kCdNumberWidth);
}

std::string LastNumber() {
  if (RecCount() <= 0) return NumToStr(0, kCdNumberWidth);
  GoBottom();
  std::string nr = Buffers().Cd.Nr.Str();
  GO(Lookup().ReturnRecNo);
  return nr;
}

std::string MissingNumberText(int32_t number, bool isFrom) {
  return std::string("Nummer ") + (isFrom ? "VON " : "BIS ") + NumToStr(number, kCdNumberWidth) +
         " gibts nicht!";
}

bool CdNumberExists(int32_t number, bool isFrom,
                    const std::function<void(std::string_view)>& showError) {
  int32_t kept = RecNo();
  FIND(NumToStr(number, kCdNumberWidth));
  bool found = IndexFound();
  if (!found) {
    Bell();
    if (showError) showError(MissingNumberText(number, isFrom));
  }
  GoBackTo(kept);
  return found;
}

}  // namespace kavelo
