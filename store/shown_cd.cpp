/*
 * Supplies the CD that the record window shows, either the snapshot held in the store state or the
 * CD table's record of the moment.
 */
#include "store/shown_cd.h"

#include "engine/navigation.h"
#include "engine/work_area.h"
#include "engine/work_area_registry.h"
#include "store/area_scope.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/store_state.h"

namespace kavelo {

namespace {

// The current work area's record as the record window shows it.
ShownCd RecordNow() {
  return ShownCd{Buffers().Cd, RecNo(), RecCount(), LUpdate()};
}

}  // namespace

ShownCd CurrentShownCd() {
  const std::optional<ShownCd>& held = StoreGlobals().heldCd;
  return held ? *held : RecordNow();
}

std::optional<int32_t> HeldCdRecNo() {
  const std::optional<ShownCd>& held = StoreGlobals().heldCd;
  if (!held) return std::nullopt;
  return held->recNo;
}

ShownCdHold::ShownCdHold() {
  std::optional<ShownCd>& held = StoreGlobals().heldCd;
  // An outer hold or an unopened CD table leaves holds_ false, so this object's destructor does
  // not clear a snapshot it did not take.
  if (held || AreaTable(kCdArea) == nullptr) return;
  {
    const AreaScope cds(kCdArea);
    held = RecordNow();
  }
  holds_ = true;
}

ShownCdHold::~ShownCdHold() {
  if (holds_) StoreGlobals().heldCd.reset();
}

}  // namespace kavelo
