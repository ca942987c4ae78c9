/*
 * Keeps, in the shared engine state, each area's host pointer and index slots and the current area
 * number.
 */
#include "engine/work_area_registry.h"

#include "engine/engine_state.h"

namespace kavelo {

namespace {

bool InRange(int area) {
  return area >= 1 && area <= kMaxAreas;
}

}  // namespace

IndexHost* AreaHost(int area) {
  return InRange(area) ? EngineGlobals().hosts[area] : nullptr;
}

void RegisterAreaHost(int area, IndexHost* host) {
  if (InRange(area)) EngineGlobals().hosts[area] = host;
}

// A reference cannot be null, so an area out of range gets the spare slot 0.
std::unique_ptr<IndexHooks>& AreaIndexes(int area) {
  return EngineGlobals().indexes[InRange(area) ? area : 0];
}

int CurrentArea() {
  return EngineGlobals().currentArea;
}

void SetCurrentArea(int area) {
  if (InRange(area)) EngineGlobals().currentArea = area;
}

}  // namespace kavelo
