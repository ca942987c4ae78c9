#pragma once
// Shared results of the routines that move the CD table to look something up: where to come
// back to, and whether the last search found what it looked for.

#include <cstdint>

namespace kavelo {

struct LookupState {
  // The CD to come back to after a routine moved the CD table (entry dialog, lists,
  // LastNumber).
  int32_t ReturnRecNo = 0;
  // True after a search found its record; the shell clears it before the performer search
  // and shows the songs of the CD found while it is set (app/command_dispatch.cpp).
  bool FoundFlag = false;
};

// The one lookup state of the process.
LookupState& Lookup();

}  // namespace kavelo
