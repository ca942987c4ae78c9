/*
 * Binds open tables to the caller's record buffers in numbered areas and keeps file record, raw
 * copy, buffer and position in step. USE empties the current area, opens and checks the table,
 * stores and registers the new area and then positions it through GoTop. GoRecord fills the raw
 * copy from the file and maps it into the buffer, where filters read it. CloseArea is the shared
 * way out for USE, CloseDbf and CloseAllAreas. The areas live in the engine globals and their
 * index slots in the registry, so closing has to clear both.
 */
#include "engine/work_area.h"

#include <array>
#include <cstring>
#include <filesystem>

#include "engine/engine_error.h"
#include "engine/engine_settings.h"
#include "engine/engine_state.h"
#include "engine/error_codes.h"
#include "engine/first_failure.h"
#include "engine/navigation.h"
#include "engine/read_progress.h"
#include "engine/text_routines.h"
#include "engine/unfinished_append.h"
#include "engine/work_area_registry.h"
#include "platform/cp437.h"
#include "platform/file_system.h"

namespace kavelo {

namespace {

// One element more than kMaxAreas lets the area number serve as the index; AreaTable and Select
// reject 0.
std::array<std::unique_ptr<WorkArea>, kMaxAreas + 1>& Areas() {
  return EngineGlobals().areas;
}

// For "data/CD.DBF" the result is 5; without a slash it is 0, the whole path.
std::size_t BaseNameStart(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

// Closes the table of area: indexes first, then the table file; the area is emptied even
// when a step fails, and the failure is raised afterwards. A write group's upkeep marker goes
// last, once the index files are flushed and the table is closed without a failure.
void CloseArea(int area) {
  std::unique_ptr<WorkArea>& slot = Areas()[area];
  if (!slot) return;
  FirstFailure failure;
  if (std::unique_ptr<IndexHooks>& indexes = AreaIndexes(area)) {
    // The group marker may go only once the index keys are flushed, so this flush comes before the
    // indexes are closed.
    if (slot->HoldsGroupMarker()) failure.Run([&] { indexes->Flush(); });
    failure.Run([&] { indexes->CloseAll(); });
    indexes.reset();
  }
  failure.Run([&] { slot->Table().Close("USE"); });
  // After a failed step the marker file stays on disk, because destroying an UpkeepMarker without
  // Done removes nothing.
  if (!failure.Failed()) failure.Run([&] { slot->ReleaseGroupMarker(); });
  // Unregistered before the reset, so that the registry never points to a destroyed area.
  RegisterAreaHost(area, nullptr);
  slot.reset();
  failure.RaiseFirst();
}

}  // namespace

// The mapping and the raw record are sized from table_, which must therefore stay declared before
// them in the class. The buffer is only pointed to, not owned.
WorkArea::WorkArea(int number, std::string alias, std::unique_ptr<DbfTable> table, uint8_t* buffer)
    : number_(number),
      alias_(std::move(alias)),
      table_(std::move(table)),
      mapping_(table_->Header().fields),
      buffer_(buffer),
      raw_(table_->RecordLength(), ' ') {}

// With 5 records, 1 to 5 are read, 0 and 6 give a blank record, and -1 or 7 raise the error with
// the position unchanged.
void WorkArea::GoRecord(int32_t recNo) {
  int32_t count = RecCount();
  if (recNo >= 1 && recNo <= count) {
    table_->ReadRecord(recNo, raw_.data(), "GO");
    mapping_.ToBuffer(raw_.data(), buffer_);
    NoteRecordRead();
  } else if (recNo == 0 || recNo == count + 1) {
    std::fill(raw_.begin(), raw_.end(), ' ');
    mapping_.Blank(buffer_);
  } else {
    RaiseEngineError(kErrRecordNumber, "Ungültige Datensatznr. = "_cp + std::to_string(recNo) +
                                           " in " + alias_ + " [GO]");
  }
  recNo_ = recNo;
  // In an empty table position 0 sets only bof_ and position 1 only eof_.
  eof_ = recNo > count;
  bof_ = recNo == 0;
}

void WorkArea::Adopt(int32_t recNo, const uint8_t* raw) {
  std::memcpy(raw_.data(), raw, raw_.size());
  mapping_.ToBuffer(raw_.data(), buffer_);
  recNo_ = recNo;
  eof_ = false;
  bof_ = false;
}

// Copies the raw record, not the buffer, so changes the program made only in the buffer are not
// kept.
void WorkArea::KeepRecord() {
  if (kept_.size() != raw_.size()) kept_.resize(raw_.size());
  std::memcpy(kept_.data(), raw_.data(), raw_.size());
  keptRecNo_ = recNo_;
}

// Runs take with the kept record in the buffer and its number as the position; raw_ and the end
// flags stay those of the current record. The destructor of PutBack restores both even when take
// throws.
void WorkArea::WithKeptRecord(const std::function<void()>& take) {
  // The buffer as the program left it, and the position, come back afterwards.
  struct PutBack {
    WorkArea& area;
    std::vector<uint8_t> buffer;
    int32_t recNo;
    ~PutBack() {
      std::memcpy(area.buffer_, buffer.data(), buffer.size());
      area.recNo_ = recNo;
    }
  } putBack{*this, std::vector<uint8_t>(buffer_, buffer_ + mapping_.BufferSize()), recNo_};
  // Until KeepRecord has run, kept_ is empty and take sees the current record.
  if (kept_.size() == raw_.size()) {
    mapping_.ToBuffer(kept_.data(), buffer_);
    recNo_ = keptRecNo_;
  }
  take();
}

// Changes memory only; the caller has to write the record.
void WorkArea::MarkDeleted() {
  raw_[0] = kDbfDeletedMark;
  buffer_[0] = 1;
}

bool WorkArea::HiddenByMark(const uint8_t* raw) {
  return Settings().hideDeleted && raw[0] == kDbfDeletedMark;
}

// The filter runs last, so it is not called at a blank position or for a record hidden by its
// mark.
bool WorkArea::RecordVisible() const {
  if (recNo_ < 1 || recNo_ > RecCount()) return false;
  if (HiddenByMark(raw_.data())) return false;
  return !filter_ || filter_();
}

void WorkArea::HoldGroupMarker(const std::string& tag) {
  // Set before the marker is made, so that a failure there still counts as a group without its
  // commit.
  groupInProgress_ = true;
  if (groupMarker_ && Files().Exists(UpkeepMarkerName(table_->Path()))) return;
  groupMarker_ = std::make_unique<UpkeepMarker>(table_->Path(), true, tag);
}

void WorkArea::ReleaseGroupMarker() {
  // Moved out first, so the area no longer holds the marker afterwards, even when its file is left
  // in place or Done raises.
  std::unique_ptr<UpkeepMarker> marker = std::move(groupMarker_);
  if (marker && !groupInProgress_ && Files().Exists(UpkeepMarkerName(table_->Path()))) {
    marker->Done();
  }
}

// The mapping and the raw record are not rebuilt, so the new table must have the same fields and
// record length.
void WorkArea::ReplaceTable(std::unique_ptr<DbfTable> table) {
  table_ = std::move(table);
}

IndexHooks* WorkArea::Indexes() const {
  return AreaIndexes(number_).get();
}

IndexHooks* WorkArea::Controlling() const {
  IndexHooks* hooks = Indexes();
  return hooks && hooks->HasControlling() ? hooks : nullptr;
}

WorkArea* AreaTable(int area) {
  return area >= 1 && area <= kMaxAreas ? Areas()[area].get() : nullptr;
}

WorkArea& CurrentTable(std::string_view tag) {
  WorkArea* area = AreaTable(CurrentArea());
  if (!area) {
    RaiseEngineError(kErrNoTable, "Keine Datei im aktuellen Arbeitsbereich geöffnet ["_cp +
                                      std::string(tag) + "]");
  }
  return *area;
}

void Select(int area) {
  if (area < 1 || area > kMaxAreas) {
    RaiseEngineError(kErrAreaNumber,
                     "Ungültiger Arbeitsbereich: "_cp + std::to_string(area) + " [Select]");
  }
  SetCurrentArea(area);
}

// "v1.2/cd" becomes "v1.2/CD.DBF": the folder keeps its case, and a dot in it does not count as an
// extension. Only a to z are upper-cased.
std::string TableFileName(const std::string& name) {
  std::string path = RTrim(LTrim(name));
  std::size_t base = BaseNameStart(path);
  for (std::size_t i = base; i < path.size(); ++i) {
    if (path[i] >= 'a' && path[i] <= 'z') path[i] = static_cast<char>(path[i] - 'a' + 'A');
  }
  if (path.find('.', base) == std::string::npos) path += ".DBF";
  return path;
}

void USE(const std::string& name, void* buffer, std::size_t size) {
  int area = CurrentArea();
  // The old table is closed before the new one is tried, so a failed opening leaves the area
  // empty.
  CloseArea(area);
  if (RTrim(name).empty()) return;
  std::string path = TableFileName(name);
  std::string alias = path.substr(BaseNameStart(path));
  // Cut at the first dot: "A.B.DBF" gets the alias "A".
  alias = alias.substr(0, alias.find('.'));
  std::unique_ptr<DbfTable> table = DbfTable::Open(path, "USE");
  // Another area with this file open may have appended records that the header does not count yet;
  // settling the tail then could cut them off.
  if (!OpenInSomeArea(path)) SettleTail(*table, "USE");
  // The size is checked before an area exists, so a mismatch never maps a record into a buffer of
  // the wrong size.
  RecordMapping mapping(table->Header().fields);
  if (mapping.BufferSize() != size) {
    std::size_t recordSize = mapping.BufferSize();
    table->Close("USE");
    RaiseEngineError(kErrBufferSize, "Ungleiche Puffer- und Datensatzgröße der Datenbank: "_cp +
                                         path + "\r\nRecord Size=" + std::to_string(recordSize) +
                                         ", Buffer Size=" + std::to_string(size) + " [USE]");
  }
  // The area keeps the caller's pointer, so the buffer must outlive the open table.
  Areas()[area] =
      std::make_unique<WorkArea>(area, alias, std::move(table), static_cast<uint8_t*>(buffer));
  RegisterAreaHost(area, Areas()[area].get());
  GoTop();
}

bool OpenInSomeArea(const std::string& path) {
  // Makes different spellings comparable: "data/../data/CD.DBF" and "data/CD.DBF" give the same
  // string.
  auto canonical = [](const std::string& p) {
    return std::filesystem::absolute(Files().Resolve(p)).lexically_normal().string();
  };
  std::string wanted = canonical(path);
  for (int area = 1; area <= kMaxAreas; ++area) {
    WorkArea* a = AreaTable(area);
    if (a && canonical(a->Table().Path()) == wanted) return true;
  }
  return false;
}

void CloseDbf() {
  CloseArea(CurrentArea());
}

// CloseArea takes the number directly, so the current area stays selected.
void CloseAllAreas() {
  FirstFailure failure;
  for (int area = 1; area <= kMaxAreas; ++area) failure.Run([area] { CloseArea(area); });
  failure.RaiseFirst();
}

void SetFilter(FilterCondition filter) {
  CurrentTable("SET FILTER").SetFilter(std::move(filter));
}

void ClearFilter() {
  CurrentTable("SET FILTER").SetFilter(nullptr);
}

// The table goes first; when it raises, the index files are not switched.
void WorkArea::DeferWrites(bool on, const std::string& tag) {
  table_->DeferWrites(on, tag);
  if (IndexHooks* indexes = Indexes()) indexes->DeferWrites(on);
}

void WorkArea::WritePending(const std::string& tag) {
  table_->WritePending(tag);
  if (IndexHooks* indexes = Indexes()) indexes->WritePending();
}

}  // namespace kavelo
