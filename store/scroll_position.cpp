#include "store/scroll_position.h"

#include <algorithm>
#include <cstdint>

#include "engine/navigation.h"

namespace kavelo {

uint8_t ScrollPosOfCurrentRecord() {
  int64_t count = RecCount();
  if (count <= 1) return 0;
  int64_t recNo = std::clamp<int64_t>(RecNo(), 1, count);
  return static_cast<uint8_t>((recNo - 1) * (kScrollSteps - 1) / (count - 1));
}

}  // namespace kavelo
