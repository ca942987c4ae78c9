/*
 * Keeps the module's state in one object and hands out references to its parts. A reset assigns a
 * fresh state in place, so references taken earlier stay valid.
 */
#include "record/record_state.h"

#include "platform/program_state.h"

namespace kavelo {

namespace {

RecordState gRecord;
// The reset sets recordPlace to null without deleting the view, and followUps to
// ProgramFollowUps() again.
const StateRegistration kRegistered([] { gRecord = RecordState{}; });

}  // namespace

RecordState& RecordGlobals() {
  return gRecord;
}

RecordWindowState& RecordWindow() {
  return gRecord.recordWindow;
}

EntryFlags& Entry() {
  return gRecord.entry;
}

CdForm& TheCdForm() {
  return gRecord.cdForm;
}

}  // namespace kavelo
