#include "engine/work_area_registry.h"

#include <array>

namespace kavelo {

namespace {

struct Registry {
  std::array<IndexHost*, kMaxAreas + 1> hosts{};
  std::array<std::unique_ptr<IndexHooks>, kMaxAreas + 1> indexes;
  int current = 1;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

bool InRange(int area) {
  return area >= 1 && area <= kMaxAreas;
}

}  // namespace

IndexHost* AreaHost(int area) {
  return InRange(area) ? TheRegistry().hosts[area] : nullptr;
}

void RegisterAreaHost(int area, IndexHost* host) {
  if (InRange(area)) TheRegistry().hosts[area] = host;
}

std::unique_ptr<IndexHooks>& AreaIndexes(int area) {
  return TheRegistry().indexes[InRange(area) ? area : 0];
}

int CurrentArea() {
  return TheRegistry().current;
}

void SetCurrentArea(int area) {
  if (InRange(area)) TheRegistry().current = area;
}

}  // namespace kavelo
