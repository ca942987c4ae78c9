/*
 * Hands out one static window state by reference; a reset assigns the defaults in place.
 */
#include "record/record_window_state.h"

namespace kavelo {

namespace {

RecordWindowState gRecordWindow;

}  // namespace

RecordWindowState& RecordWindow() {
  return gRecordWindow;
}

void ResetRecordWindowState() {
  gRecordWindow = RecordWindowState();
}

}  // namespace kavelo
