#include "engine/write_group.h"

#include <filesystem>
#include <string>

#include "engine/commit_file.h"
#include "engine/engine_error.h"
#include "engine/engine_settings.h"
#include "engine/index_slots.h"
#include "engine/work_area.h"
#include "engine/work_area_registry.h"

namespace kavelo {

namespace {

constexpr char kTag[] = "COMMIT";

}  // namespace

WriteGroup::WriteGroup(std::vector<int> areas) : writeThrough_(Settings().writeThrough) {
  for (int area : areas) {
    WorkArea* a = AreaTable(area);
    if (a == nullptr) continue;
    a->HoldGroupMarker(kTag);
    members_.push_back({area, a->RecCount(), a->RecCount()});
  }
  Settings().writeThrough = false;
}

WriteGroup::~WriteGroup() {
  if (!committed_ && !decided_) TakeBack();
  Settings().writeThrough = writeThrough_;
}

void WriteGroup::TakeBack() {
  const int current = CurrentArea();
  for (const Member& m : members_) {
    WorkArea* a = AreaTable(m.area);
    if (a == nullptr || a->RecCount() == m.before) continue;
    Select(m.area);
    try {
      a->Table().Truncate(m.before, kTag);
    } catch (const EngineError&) {
      // The count is back all the same; the records past it are never read.
    }
    // Should the build fail, the marker stays: the next open builds the index files.
    RebuildIndexes(*a, m.before);
  }
  Select(current);
}

bool WriteGroup::RebuildIndexes(WorkArea& area, int32_t count) {
  try {
    area.GoRecord(count > 0 ? 1 : 0);
    if (IndexHooks* indexes = area.Indexes()) indexes->Reindex();
    return true;
  } catch (const EngineError&) {
    return false;
  }
}

void WriteGroup::Mark() {
  for (Member& m : members_) {
    if (WorkArea* a = AreaTable(m.area)) m.mark = a->RecCount();
  }
}

bool WriteGroup::CommitMarked() {
  bool marked = false;
  std::vector<bool> changed;
  for (const Member& m : members_) {
    WorkArea* a = AreaTable(m.area);
    marked = marked || m.mark != m.before;
    changed.push_back(a != nullptr && a->RecCount() != m.before);
  }
  if (!marked) return false;
  // The records up to the marks reach the disk, then the commit file that counts them: from
  // there on a stop is finished to the marks (FinishWriteGroup), whichever header is written.
  std::vector<CommittedTable> grown;
  std::string folder;
  for (const Member& m : members_) {
    WorkArea* a = AreaTable(m.area);
    if (a == nullptr || m.mark == m.before) continue;
    a->Table().Sync(kTag);
    const std::filesystem::path path(a->Table().Path());
    folder = path.parent_path().string();
    grown.push_back({path.filename().string(), m.before, m.mark});
  }
  WriteCommitFile(folder, grown);
  decided_ = true;
  const int current = CurrentArea();
  for (const Member& m : members_) {
    WorkArea* a = AreaTable(m.area);
    if (a == nullptr) continue;
    if (a->RecCount() != m.mark) {
      Select(m.area);
      a->Table().Truncate(m.mark, kTag);  // the header counts the mark, flushed
    } else {
      a->Table().Commit(kTag);
    }
  }
  Select(current);
  RemoveCommitFile(folder);
  committed_ = true;
  // The failed writes may have left any index file of the group part way: each table that
  // changed gets its index files built afresh; its marker goes at its close only then.
  for (std::size_t i = 0; i < members_.size(); ++i) {
    WorkArea* a = AreaTable(members_[i].area);
    if (a == nullptr) continue;
    Select(members_[i].area);
    if (!changed[i] || RebuildIndexes(*a, members_[i].mark)) a->GroupCommitted();
  }
  Select(current);
  return true;
}

void WriteGroup::Commit() {
  std::vector<CommittedTable> grown;
  std::string folder;
  for (const Member& m : members_) {
    WorkArea* a = AreaTable(m.area);
    if (a == nullptr || a->RecCount() == m.before) continue;
    a->Table().Sync(kTag);
    const std::filesystem::path path(a->Table().Path());
    folder = path.parent_path().string();
    grown.push_back({path.filename().string(), m.before, a->RecCount()});
  }
  if (!grown.empty()) WriteCommitFile(folder, grown);
  decided_ = true;
  for (const Member& m : members_) {
    WorkArea* a = AreaTable(m.area);
    if (a == nullptr) continue;
    if (a->RecCount() == m.before) {
      a->Table().Commit(kTag);
    } else {
      a->Table().CommitHeader(kTag);
    }
    if (auto* slots = dynamic_cast<IndexSlots*>(a->Indexes())) slots->WriteHeaders();
  }
  if (!grown.empty()) RemoveCommitFile(folder);
  for (const Member& m : members_) {
    if (WorkArea* a = AreaTable(m.area)) a->GroupCommitted();
  }
  committed_ = true;
}

}  // namespace kavelo
