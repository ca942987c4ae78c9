/*
 * Holds the routines in one object with internal linkage, reached by reference.
 */
#include "app/command_routines.h"

namespace kavelo {

namespace {

CommandRoutines gRoutines;

}  // namespace

CommandRoutines& Routines() {
  return gRoutines;
}

}  // namespace kavelo
