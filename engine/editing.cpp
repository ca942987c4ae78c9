#include "engine/editing.h"

#include <vector>

#include "engine/console_prompt.h"
#include "engine/engine_error.h"
#include "engine/engine_settings.h"
#include "engine/error_codes.h"
#include "engine/navigation.h"
#include "engine/table_files.h"
#include "engine/upkeep_marker.h"
#include "engine/work_area.h"
#include "platform/cp437.h"
#include "platform/file_system.h"

namespace kavelo {

namespace {

// Records read and written at a time while packing; Esc is looked for once per chunk.
constexpr int32_t kPackChunk = 4096;

WorkArea& OnRecord(const std::string& tag) {
  WorkArea& a = CurrentTable(tag);
  if (a.RecNo() < 1 || a.RecNo() > a.RecCount()) {
    RaiseEngineError(kErrRecordNumber, "Ungültige Datensatznr. = "_cp + std::to_string(a.RecNo()) +
                                           " in " + a.Alias() + " [" + tag + "]");
  }
  return a;
}

void FlushIndexes(WorkArea& a) {
  if (!Settings().writeThrough) return;
  if (IndexHooks* indexes = a.Indexes()) indexes->Flush();
}

std::vector<uint8_t> RecordFromBuffer(WorkArea& a) {
  std::vector<uint8_t> raw(a.Table().RecordLength());
  a.Mapping().ToRecord(a.Buffer(), raw.data());
  return raw;
}

}  // namespace

void REPLACE() {
  WorkArea& a = OnRecord("REPLACE");
  std::vector<uint8_t> raw = RecordFromBuffer(a);
  UpkeepMarker marker(a.Table().Path(), a.Indexes() != nullptr && Settings().writeThrough,
                      "REPLACE");
  a.Table().WriteRecord(a.RecNo(), raw.data(), "REPLACE");
  a.Adopt(a.RecNo(), raw.data());
  a.Table().Changed("REPLACE");
  if (IndexHooks* indexes = a.Indexes()) {
    indexes->AfterReplace();
    indexes->CaptureSavedKeys();
  }
  FlushIndexes(a);
  marker.Done();
}

// The marker stands while the record is on the disk and its header's count not yet: a stop in
// between leaves a record past the count that the next opening knows to be this append's.
void Append() {
  WorkArea& a = CurrentTable("APPEND");
  std::vector<uint8_t> raw = RecordFromBuffer(a);
  UpkeepMarker marker(a.Table().Path(), a.Indexes() != nullptr && Settings().writeThrough,
                      "APPEND");
  a.Table().AppendRecords(raw.data(), 1, "APPEND");
  a.Adopt(a.RecCount(), raw.data());
  a.Table().Changed("APPEND");
  if (IndexHooks* indexes = a.Indexes()) {
    indexes->AfterAppend();
    indexes->CaptureSavedKeys();
  }
  FlushIndexes(a);
  marker.Done();
}

void ClearRecord() {
  WorkArea& a = CurrentTable("ClearRecord");
  a.Mapping().Blank(a.Buffer());
}

void DeleteRec() {
  WorkArea& a = OnRecord("DELETE");
  std::vector<uint8_t> raw = a.Raw();
  raw[0] = kDbfDeletedMark;
  a.Table().WriteRecord(a.RecNo(), raw.data(), "DELETE");
  a.MarkDeleted();
  a.Table().Changed("DELETE");
}

// The packed table is written beside the table ("<table file>.$$$") and renamed over it, so
// that a kill or a full disk leaves either the old table or the packed one under its name,
// never one with records moved half-way (a pack in place would leave copies of records). The
// upkeep marker stays until the index files are built again.
void Pack() {
  WorkArea& a = CurrentTable("PACK");
  DbfTable& table = a.Table();
  const std::string path = table.Path();
  const std::string temp = path + kReplaceSuffix;
  const int32_t count = table.RecordCount();
  const std::size_t length = table.RecordLength();
  UpkeepMarker marker(path, a.Indexes() != nullptr, "PACK");
  std::vector<uint8_t> in(static_cast<std::size_t>(kPackChunk) * length);
  std::vector<uint8_t> out(in.size());
  bool closed = false;
  try {
    DbfTable::Create(temp, table.Header().fields, table.Header().codePage, "PACK");
    std::unique_ptr<DbfTable> packed = DbfTable::Open(temp, "PACK");
    bool stopped = false;
    for (int32_t first = 1; first <= count; first += kPackChunk) {
      if (!stopped && EscPending()) stopped = AskYesNo(std::string("Packen abbrechen? (J/N)"));
      int32_t got = table.ReadRecords(first, kPackChunk, in.data(), "PACK");
      int32_t outCount = 0;
      for (int32_t i = 0; i < got; ++i) {
        const uint8_t* record = in.data() + static_cast<std::size_t>(i) * length;
        if (!stopped && record[0] == kDbfDeletedMark) continue;
        std::copy(record, record + length,
                  out.data() + static_cast<std::size_t>(outCount) * length);
        ++outCount;
      }
      if (outCount > 0) packed->AppendRecords(out.data(), outCount, "PACK");
      ShowProgressText(std::to_string(first + got - 1) + " von " + std::to_string(count) +
                       " Datensätzen gepackt"_cp);
    }
    ShowProgressText(std::string());
    packed->Close("PACK");
    table.Close("PACK");
    closed = true;
    ReplaceFile(temp, path);
  } catch (...) {
    int ignored = 0;
    Files().Remove(temp, &ignored);
    // The old table is still under its name; the area keeps working on it.
    if (closed) a.ReplaceTable(DbfTable::Open(path, "PACK"));
    throw;
  }
  a.ReplaceTable(DbfTable::Open(path, "PACK"));
  if (IndexHooks* indexes = a.Indexes()) {
    // The build needs a valid position: record 1, or the end of an empty table.
    a.GoRecord(1);
    indexes->Reindex();
  }
  marker.Done();
  GoTop();
}

}  // namespace kavelo
