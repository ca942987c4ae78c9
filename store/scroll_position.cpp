#include "store/scroll_position.h"

#include <algorithm>
#include <cstdint>

#include "engine/navigation.h"
#include "engine/work_area.h"
#include "engine/work_area_registry.h"

namespace kavelo {

namespace {

// Whether no record that navigation reaches lies beyond the current one in direction step (1
// or -1). The table comes back to the current record.
bool AtShownEnd(int32_t recNo, int step) {
  SKIP(step);
  const bool end = step < 0 ? dBOF() : dEOF();
  GO(recNo);
  return end;
}

}  // namespace

uint8_t ScrollPosOfCurrentRecord() {
  const int64_t count = RecCount();
  if (count <= 1) return 0;
  const int32_t current = RecNo();
  const int64_t recNo = std::clamp<int64_t>(current, 1, count);
  const auto step = static_cast<uint8_t>((recNo - 1) * (kScrollSteps - 1) / (count - 1));
  const WorkArea* area = AreaTable(CurrentArea());
  if (current > count || area == nullptr || !area->HasFilter()) return step;
  // A filter lets navigation reach only some records: the first and the last of them stand at
  // the ends of the bar, the others between.
  if (AtShownEnd(current, -1)) return 0;
  if (AtShownEnd(current, 1)) return kScrollSteps - 1;
  return std::clamp<uint8_t>(step, 1, kScrollSteps - 2);
}

}  // namespace kavelo
