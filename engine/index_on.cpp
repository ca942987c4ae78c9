/*
 * Checks a request, then hands the current work area's table to the index builder. Index_On only
 * builds; IndexOnSingle places it between closing the area's indexes and opening the new file in
 * slot 1. REINDEX leaves the work to the area's slots.
 */
#include "engine/index_on.h"

#include "engine/engine_error.h"
#include "engine/error_codes.h"
#include "engine/index_build.h"
#include "engine/index_key.h"
#include "engine/index_operations.h"
#include "engine/index_slots.h"
#include "engine/work_area_registry.h"
#include "platform/cp437.h"

namespace kavelo {

namespace {

const std::string kTag = " [Index_On/MakeIndex]";

}  // namespace

void Index_On(const KeyFunction& keyFunction, const std::string& nameText) {
  IndexName name = ParseIndexName(nameText);
  if (name.name.empty()) {
    RaiseEngineError(kErrBadArgument, "Kein Indexdatei_Name." + kTag);
  }
  if (!keyFunction) {
    RaiseEngineError(kErrBadArgument, "Versuch die Indexdatei mit NIL-Zeiger zu erstellen: " +
                                          name.path + "." + kTag);
  }
  IndexHost* host = AreaHost(CurrentArea());
  if (host == nullptr) {
    RaiseEngineError(kErrNoTable,
                     "Datei nicht geöffnet beim Indexversuch von "_cp + name.path + "." + kTag);
  }
  BuildIndexFile(*host, keyFunction, name, BuildOptions{});
}

void IndexOnSingle(const KeyFunction& keyFunction, const std::string& nameText) {
  // Has to come first: the build refuses a file that is open as an index, as this one may be when
  // it is built anew.
  AreaIndexSlots(CurrentArea()).CloseAll();
  Index_On(keyFunction, nameText);
  Set_Index_To(keyFunction, nameText, 1);
}

void REINDEX() {
  AreaIndexSlots(CurrentArea()).Reindex();
}

}  // namespace kavelo
