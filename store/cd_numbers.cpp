#include "store/cd_numbers.h"

#include "engine/engine_settings.h"
#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "engine/text_routines.h"
#include "store/area_scope.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/cd_number.h"
#include "store/lookup_state.h"

namespace kavelo {

namespace {

// Back to recNo when it is a record of the table; a position past the end is kept as it is.
void GoBackTo(int32_t recNo) {
  if (recNo >= 1 && recNo <= RecCount()) GO(recNo);
}

}  // namespace

std::string LastNumber() {
  const AreaScope cds(kCdArea);
  if (RecCount() <= 0) return CdNumberText(0);
  GoBottom();
  std::string nr = Buffers().Cd.Nr.Str();
  GO(Lookup().ReturnRecNo);
  return nr;
}

std::string MissingNumberText(int32_t number, bool isFrom) {
  return std::string("Nummer ") + (isFrom ? "VON " : "BIS ") + CdNumberText(number) +
         " gibts nicht!";
}

bool CdNumberExists(int32_t number, bool isFrom,
                    const std::function<void(std::string_view)>& showError) {
  const AreaScope cds(kCdArea);
  int32_t kept = RecNo();
  FIND(CdNumberText(number));
  bool found = IndexFound();
  if (!found) {
    Bell();
    if (showError) showError(MissingNumberText(number, isFrom));
  }
  GoBackTo(kept);
  return found;
}

}  // namespace kavelo
