/*
 * Hands out one static flag set by reference; a reset assigns defaults in place.
 */
#include "record/entry_flags.h"

namespace kavelo {

namespace {

EntryFlags gEntry;

}  // namespace

EntryFlags& Entry() {
  return gEntry;
}

void ResetEntryFlags() {
  gEntry = EntryFlags();
}

}  // namespace kavelo
