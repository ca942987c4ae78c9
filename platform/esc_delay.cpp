/*
 * Turns the text of ESCDELAY into a bounded wait.
 */
#include "platform/esc_delay.h"

#include <algorithm>
#include <cstdlib>

namespace kavelo {

int64_t EscDelayOf(const char* value) {
  if (value == nullptr || *value == '\0') return kDefaultEscDelayMs;
  int64_t ms = 0;
  for (const char* p = value; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return kDefaultEscDelayMs;
    // Clamping at each digit keeps ms * 10 from overflowing: 99999 reaches 9999, then 10000.
    ms = std::min(kMaxEscDelayMs, ms * 10 + (*p - '0'));
  }
  return ms;
}

int64_t EscDelayFromEnvironment() {
  return EscDelayOf(std::getenv("ESCDELAY"));
}

}  // namespace kavelo
