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
    members_.push_back({area, a->RecCount()});
  }
  Settings().writeThrough = false;
}

WriteGroup::~WriteGroup() {
  if (!committed_) TakeBack();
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
    try {
      a->GoRecord(m.before > 0 ? 1 : 0);
      if (IndexHooks* indexes = a->Indexes()) indexes->Reindex();
    } catch (const EngineError&) {
      // The marker stays: the next open builds the index files.
    }
  }
  Select(current);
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
