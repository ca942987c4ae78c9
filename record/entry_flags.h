#pragma once
// The entry dialog's mode flags, which the command dispatch and the navigation set as well.

#include <string>

namespace kavelo {

struct EntryFlags {
  bool NewCdMode = false;          // the entry dialog enters a new CD (else changes the current)
  bool DuplicateAccepted = false;  // the user accepted a number that another CD already has
  // The number the form was filled with when the dialog opened or after the last save of a
  // new CD (the proposed or the current number), 5 characters.
  std::string StartNr;
};

// The program's one set of entry flags.
EntryFlags& Entry();
// Back to the state before start-up (for tests).
void ResetEntryFlags();

}  // namespace kavelo
