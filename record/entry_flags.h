#pragma once
// The entry dialog's mode flags, which the command dispatch and the navigation set as well.

namespace kavelo {

struct EntryFlags {
  bool NewCdMode = false;          // the entry dialog enters a new CD (else changes the current)
  bool DuplicateAccepted = false;  // the user accepted a number that another CD already has
};

// The program's one set of entry flags (in RecordGlobals()).
EntryFlags& Entry();

}  // namespace kavelo
