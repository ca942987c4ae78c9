#include <exception>
#include <vector>

#include "engine/engine_error.h"
#include "engine/error_codes.h"
#include "engine/index_build.h"
#include "engine/index_slots.h"
#include "platform/cp437.h"
#include "platform/file_system.h"

namespace kavelo {

// REINDEX: every open index is closed, built again from the table and reopened in its slot
// with its options (slot 1 keeps its node cache); the order of the slots is kept. Where the
// engine builds side by side, all of them are closed, built together and reopened; a build
// that fails leaves its slot closed (its file is gone), the others are reopened from the files
// that stand then, as one build after the other leaves them open.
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
  std::vector<int> slots;
  std::vector<IndexFileJob> jobs;
  for (int s = 1; s <= kSlots; ++s) {
    if (slots_[s] == nullptr) continue;
    const IndexState& index = *slots_[s];
    IndexName name;
    name.path = index.fileName;
    name.name = index.fileName;
    name.soundex = index.soundex;
    name.descending = index.descending;
    name.noCache = !(s == 1 && cache_ != nullptr);
    slots.push_back(s);
    jobs.push_back(IndexFileJob{index.keyFunction, name});
  }
  if (!BuildsSideBySide(jobs.size(), host.RecCount())) {
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      CloseSlot(slots[i]);
      BuildIndexFile(host, jobs[i].keyFunction, jobs[i].name, BuildOptions{});
      if (slots[i] == 1) currentOrder_ = 1;
      OpenIndex(jobs[i].keyFunction, jobs[i].name, slots[i]);
    }
  } else {
    for (int s : slots) CloseSlot(s);
    std::exception_ptr failure;
    try {
      BuildIndexFiles(host, jobs, BuildOptions{});
    } catch (...) {
      failure = std::current_exception();
    }
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      if (failure && !Files().Exists(jobs[i].name.path)) continue;
      if (slots[i] == 1) currentOrder_ = 1;
      OpenIndex(jobs[i].keyFunction, jobs[i].name, slots[i]);
    }
    if (failure) std::rethrow_exception(failure);
  }
  if (order != 1) SetOrderTo(order);
}

}  // namespace kavelo
