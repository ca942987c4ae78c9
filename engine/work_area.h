#pragma once
// Work areas 1 to kMaxAreas: each holds at most one open table with the program's record
// buffer bound to it, the current record number, the end flags and an optional filter. One
// area is current (CurrentArea() of the registry, shared with the index component); the
// operations below act on it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dbf_table.h"
#include "engine/index_hooks.h"
#include "engine/record_mapping.h"
#include "engine/upkeep_marker.h"

namespace kavelo {

// A filter condition: reads the area's record buffer, true when the record is to be seen.
using FilterCondition = std::function<bool()>;

class WorkArea final : public IndexHost {
 public:
  WorkArea(int number, std::string alias, std::unique_ptr<DbfTable> table, uint8_t* buffer);
  WorkArea(const WorkArea&) = delete;
  WorkArea& operator=(const WorkArea&) = delete;

  // IndexHost.
  int32_t RecCount() const override { return table_->RecordCount(); }
  int32_t RecNo() const override { return recNo_; }
  // Also sets the end flags from the position (EOF past the end, BOF at 0) and calls the
  // read progress callback for a record read. A number other than 0..RecCount() + 1 is the
  // engine error kErrRecordNumber.
  void GoRecord(int32_t recNo) override;
  bool RecordVisible() const override;
  std::string TableName() const override { return table_->Path(); }
  int AreaNumber() const override { return number_; }
  void KeepRecord() override;
  void WithKeptRecord(const std::function<void()>& take) override;

  const std::string& Alias() const { return alias_; }
  DbfTable& Table() { return *table_; }
  const RecordMapping& Mapping() const { return mapping_; }
  uint8_t* Buffer() { return buffer_; }
  // The raw file record of the current position (blank at 0 and RecCount() + 1).
  const std::vector<uint8_t>& Raw() const { return raw_; }

  // Makes raw (RecordLength() bytes, just written as record recNo) the current record and maps
  // it into the buffer, so that the buffer holds the record as the file has it.
  void Adopt(int32_t recNo, const uint8_t* raw);

  // Defers the writes of the table and its index files while on (DbfTable::DeferWrites,
  // IndexHooks::DeferWrites); off writes them out.
  void DeferWrites(bool on, const std::string& tag);
  // Writes what the table and its index files deferred (not flushed).
  void WritePending(const std::string& tag);

  // Sets the deletion mark of the current record in the raw record and the buffer.
  void MarkDeleted();

  // Puts table in place of the area's table (the same file after it was replaced on disk);
  // the old one is closed first. The position is left to the caller.
  void ReplaceTable(std::unique_ptr<DbfTable> table);

  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  void SetEof(bool on) { eof_ = on; }
  void SetBof(bool on) { bof_ = on; }

  void SetFilter(FilterCondition filter) { filter_ = std::move(filter); }
  bool HasFilter() const { return static_cast<bool>(filter_); }
  const FilterCondition& Filter() const { return filter_; }
  // True when the raw record (RecordLength() bytes) is hidden by the deletion mark alone.
  static bool HiddenByMark(const uint8_t* raw);

  // The index slots of the area, or null when no index was ever opened.
  IndexHooks* Indexes() const;
  // The index slots when slot 1 holds the controlling index, else null.
  IndexHooks* Controlling() const;

  // The table's upkeep marker as a write group leaves it (engine/write_group.h): the group's
  // index keys are written but not flushed, so the marker stays until the area is closed,
  // which flushes the index files before it removes the marker. HoldGroupMarker makes the
  // marker unless the area holds it and it is on the disk (a change that flushed every index
  // file may have removed it since) and notes a group in progress; GroupCommitted notes its
  // commit.
  void HoldGroupMarker(const std::string& tag);
  void GroupCommitted() { groupInProgress_ = false; }
  bool HoldsGroupMarker() const { return groupMarker_ != nullptr; }
  // Removes the marker (the caller has flushed the index files), unless a group was left
  // without its commit: its keys may be in the index files while its records are not counted.
  void ReleaseGroupMarker();

 private:
  int number_;
  std::string alias_;
  std::unique_ptr<DbfTable> table_;
  RecordMapping mapping_;
  uint8_t* buffer_;
  std::vector<uint8_t> raw_;
  std::vector<uint8_t> kept_;  // the record KeepRecord copied, and its number
  int32_t keptRecNo_ = 0;
  int32_t recNo_ = 0;
  bool eof_ = true;
  bool bof_ = true;
  FilterCondition filter_;
  std::unique_ptr<UpkeepMarker> groupMarker_;
  bool groupInProgress_ = false;
};

// The table open in area (1..kMaxAreas), or null.
WorkArea* AreaTable(int area);
// The table of the current area; with none open the engine error kErrNoTable, tagged with
// the operation's name.
WorkArea& CurrentTable(std::string_view tag);

// Makes area (1..kMaxAreas) current; outside that range an engine error.
void Select(int area);

// Opens the table name (the extension DBF added when it has none; the base name upper-cased
// is the alias) in the current area with buffer of size bytes, after closing what the area
// held. The size must equal the record mapping's size, else the engine error kErrBufferSize.
// The area stands on its first visible record. An empty name only closes the area.
void USE(const std::string& name, void* buffer, std::size_t size);
// Closes the current area's table and its indexes; nothing when none is open.
void CloseDbf();
// The exit step: closes every area (1..kMaxAreas). The first error met is raised after all
// areas were closed.
void CloseAllAreas();

// Sets / clears the filter condition of the current area (the position does not move).
void SetFilter(FilterCondition filter);
void ClearFilter();

// True when the table file at path is open in some area.
bool OpenInSomeArea(const std::string& path);

// The file name USE and CopyTo use for name: upper-cased, ".DBF" added when there is none.
std::string TableFileName(const std::string& name);

}  // namespace kavelo
