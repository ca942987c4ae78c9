#include "engine/engine_error.h"
#include "engine/error_codes.h"
#include "engine/index_build.h"
#include "engine/index_slots.h"
#include "platform/cp437.h"

namespace kavelo {

// REINDEX: every open index is closed, built again from the table and reopened in its slot
// with its options (slot 1 keeps its node cache); the order of the slots is kept.
void IndexSlots::Reindex() {
  IndexHost& host =
      HostOrRaise("Keine Datei im aktuellen Arbeitsbereich geöffnet [REINDEX]"_cp, kErrNoTable);
  bool any = false;
  for (int s = 1; s <= kSlots; ++s) any = any || slots_[s] != nullptr;
  if (!any) {
    RaiseEngineError(kErrIndexNotOpen,
                     "Keine Indexdatei geöfnnet mit "_cp + host.TableName() + " [REINDEX]");
  }
  int order = currentOrder_;
  if (order != 1) SetOrderTo(1);
  for (int s = 1; s <= kSlots; ++s) {
    if (slots_[s] == nullptr) continue;
    IndexState& index = *slots_[s];
    IndexName name;
    name.path = index.fileName;
    name.name = index.fileName;
    name.soundex = index.soundex;
    name.descending = index.descending;
    name.noCache = !(s == 1 && cache_ != nullptr);
    KeyFunction keyFunction = index.keyFunction;
    CloseSlot(s);
    BuildIndexFile(host, keyFunction, name, BuildOptions{});
    if (s == 1) currentOrder_ = 1;
    OpenIndex(keyFunction, name, s);
  }
  if (order != 1) SetOrderTo(order);
}

}  // namespace kavelo
