#include "engine/write_group.h"

#include "engine/engine_settings.h"
#include "engine/index_slots.h"
#include "engine/work_area.h"

namespace kavelo {

WriteGroup::WriteGroup(std::vector<int> areas)
    : areas_(std::move(areas)), writeThrough_(Settings().writeThrough) {
  Settings().writeThrough = false;
}

WriteGroup::~WriteGroup() {
  Settings().writeThrough = writeThrough_;
}

void WriteGroup::Commit() {
  for (int area : areas_) {
    WorkArea* a = AreaTable(area);
    if (a == nullptr) continue;
    a->Table().Commit("COMMIT");
    if (auto* slots = dynamic_cast<IndexSlots*>(a->Indexes())) slots->WriteHeaders();
  }
}

}  // namespace kavelo
