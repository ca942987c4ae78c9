/*
 * Guards GO with a range check, so callers can fall back on false.
 */
#include "browse/go_if_record.h"

#include "engine/navigation.h"

namespace kavelo {

bool GoIfRecord(int32_t recNo) {
  if (recNo < 1 || recNo > RecCount()) return false;
  GO(recNo);
  return true;
}

}  // namespace kavelo
