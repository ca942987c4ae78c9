/*
 * Builds filled command sets, a range bit by bit or all at once.
 */
#include "tv/command_set.h"

namespace kavelo {

TCommandSet TCommandSet::Range(uint16_t first, uint16_t last) {
  TCommandSet set;
  // The counter has 32 bits because a 16-bit one would wrap after 65535 and never pass last.
  for (uint32_t c = first; c <= last; ++c) set.bits_.set(c);
  return set;
}

TCommandSet TCommandSet::All() {
  TCommandSet set;
  set.bits_.set();
  return set;
}

}  // namespace kavelo
