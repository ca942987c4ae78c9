/*
 * Deals with bytes found past the records a table's header counts. SettleTail lets an absent tail
 * pass, cuts off a proven leftover and raises an error for the rest. Its notices gather in the
 * shared openNotices list until TakeOpenNotices collects them.
 */
#include "engine/unfinished_append.h"

#include "engine/engine_error.h"
#include "engine/engine_settings.h"
#include "engine/engine_state.h"
#include "engine/upkeep_marker.h"
#include "platform/cp437.h"
#include "platform/file_system.h"

namespace kavelo {

namespace {

std::string DroppedText(const std::string& path, int32_t count, const DbfTable::Tail& tail) {
  const std::string after = " hinter Datensatz " + std::to_string(count);
  if (tail.kind == DbfTable::Tail::Kind::kPartialRecord) {
    return path + ": ein Datensatz, dessen Speichern nicht zu Ende kam (" +
           std::to_string(tail.bytes) + " Bytes" + after + "), wurde entfernt."_cp;
  }
  return path + ": " + std::to_string(tail.records) +
         " Datensätze eines nicht zu Ende gespeicherten Vorgangs"_cp + after + " entfernt.";
}

}  // namespace

void SettleTail(DbfTable& table, const std::string& tag) {
  const DbfTable::Tail tail = table.TailPastCount(tag);
  if (tail.kind == DbfTable::Tail::Kind::kNone) return;
  const bool proven = tail.kind == DbfTable::Tail::Kind::kPartialRecord ||
                      Files().Exists(UpkeepMarkerName(table.Path()));
  if (proven) {
    if (Settings().readOnly) return;
    // The tail was copied before the drop, so the notice can still give its size; a drop that
    // raises leaves no notice.
    table.DropTail(tag);
    EngineGlobals().openNotices.push_back(DroppedText(table.Path(), table.RecordCount(), tail));
    return;
  }
  // Reached only by an unproven tail: a proven one is dropped even with openPastCount on.
  if (Settings().openPastCount) return;
  RaiseEngineError(kErrBadTable,
                   CountDamageText(table.Path(), table.RecordCount(), tail.byLength, tag));
}

std::vector<std::string> TakeOpenNotices() {
  std::vector<std::string> notices;
  notices.swap(EngineGlobals().openNotices);
  return notices;
}

}  // namespace kavelo
