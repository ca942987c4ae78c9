#pragma once
// The record module's program-wide state: the record window's flags and scroll bar, the
// entry dialog's mode flags, the form buffer the record view and the entry dialog share, and
// the view that holds the record window's place on the desktop, and the work the entry
// dialog hands on.

#include "record/cd_form.h"
#include "record/entry_flags.h"
#include "record/entry_follow_ups.h"
#include "record/record_window_state.h"

namespace kavelo {

class TView;

struct RecordState {
  RecordWindowState recordWindow;                 // RecordWindow()
  EntryFlags entry;                               // Entry()
  CdForm cdForm;                                  // TheCdForm()
  TView* recordPlace = nullptr;                   // RecordPlace()
  EntryFollowUps followUps = ProgramFollowUps();  // FollowUps()
};

// The program's one record state; ResetProgramState() puts it back to its start (the view
// in the record window's place is the test's to delete).
RecordState& RecordGlobals();

}  // namespace kavelo
