/*
 * Each call looks up the slot set of the work area current at that moment and forwards to it, so
 * no state is kept here between calls.
 */
#include "engine/index_operations.h"

#include "engine/engine_error.h"
#include "engine/error_codes.h"
#include "engine/index_process_state.h"
#include "engine/index_slots.h"
#include "engine/work_area_registry.h"
#include "platform/cp437.h"

namespace kavelo {

void Set_Index_To(const KeyFunction& keyFunction, const std::string& nameText, int slot) {
  AreaIndexSlots(CurrentArea()).SetIndexTo(keyFunction, nameText, slot);
}

void SET_ORDER_TO(int n) {
  AreaIndexSlots(CurrentArea()).SetOrderTo(n);
}

int CurrentOrder() {
  // The slot set answers 0 for a missing index, so a missing table is raised here first.
  if (AreaHost(CurrentArea()) == nullptr) {
    RaiseEngineError(kErrNoTable,
                     "Keine Datei im aktuellen Arbeitsbereich geöffnet [CurrentOrder]"_cp);
  }
  return AreaIndexSlots(CurrentArea()).CurrentOrder();
}

void FIND(const std::string& text) {
  AreaIndexSlots(CurrentArea()).Find(text);
}

bool IndexFound() {
  return IndexProcess().IndexFound;
}

}  // namespace kavelo
