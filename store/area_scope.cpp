#include "store/area_scope.h"

#include "engine/work_area.h"
#include "engine/work_area_registry.h"
#include "store/catalog_tables.h"

namespace kavelo {

AreaScope::AreaScope(int area) : previous_(CurrentArea()) {
  Select(area);
}

AreaScope::~AreaScope() {
  // previous_ was the current area, so it is a valid one and Select cannot throw here.
  Select(previous_);
}

void AreaScope::Switch(int area) {
  Select(area);
}

void RestOnCdTable() {
  Select(kCdArea);
}

}  // namespace kavelo
