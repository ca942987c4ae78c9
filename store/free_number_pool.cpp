/*
 * Keeps the pool in step with the CD table. NextFreeNumber takes the smallest number from
 * PoolFirst, looks it up among the CDs and has PoolRemove drop it when it is used, until one is
 * free or the pool is empty. AreaScope in the helpers brings the CD area back for the next search.
 */
#include "store/free_number_pool.h"

#include "engine/editing.h"
#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "store/area_scope.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/cd_number.h"
#include "store/display_settings.h"

namespace kavelo {

namespace {

const std::string kEmptyPool = "0";

bool Blank(const std::string& nr) {
  return RTrim(nr).empty();
}

}  // namespace

std::string PoolFirst() {
  const AreaScope pool(kGadArea);
  GoTop();
  // When the settings record is the only one, SKIP reaches the end and the answer is "0".
  if (!dEOF() && IsSettingsRecord(Buffers().Gad)) SKIP(1);
  return dEOF() ? kEmptyPool : Buffers().Gad.GadNr.Str();
}

void PoolAdd(const std::string& nr) {
  AreaScope area(kCdArea);
  // RecCount must be taken while the CD area is current: with 120 CDs, number 120 may enter and
  // 121 may not.
  if (!Blank(nr) && RecCount() >= CdNumberValue(nr)) {
    area.Switch(kGadArea);
    FIND(nr);
    if (!IndexFound()) {
      Buffers().Gad.GadNr = nr;
      Append();
    }
  }
}

void PoolRemove(const std::string& nr) {
  std::string number = nr.substr(0, kCdNumberWidth);
  const AreaScope pool(kGadArea);
  if (!Blank(number)) {
    FIND(number);
    if (IndexFound()) {
      DeleteRec();
      Pack();
    }
  }
}

std::string NextFreeNumber(int32_t backTo) {
  const AreaScope cds(kCdArea);
  // This return comes before GO, since an empty table has no record backTo.
  if (RecCount() == 0) return kEmptyPool;
  std::string nr;
  bool inUse = false;
  do {
    nr = PoolFirst();
    FIND(nr);
    // An empty pool ends the loop even when a CD's number happens to begin with "0": there
    // is nothing left to remove.
    inUse = IndexFound() && nr != kEmptyPool;
    if (inUse) PoolRemove(nr);
  } while (inUse);
  GO(backTo);
  return nr;
}

}  // namespace kavelo
