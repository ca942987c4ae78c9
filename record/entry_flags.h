#pragma once
// The entry dialog's mode flags, which the command dispatch and the navigation set as well.

#include <string>
#include <vector>

#include "store/song_sheet.h"

namespace kavelo {

struct EntryFlags {
  bool NewCdMode = false;          // the entry dialog enters a new CD (else changes the current)
  bool DuplicateAccepted = false;  // the user accepted a number that another CD already has
  // The number the form was filled with when the dialog opened or after the last save of a
  // new CD (the proposed or the current number), 5 characters.
  std::string StartNr;
  // The songs of a read disc (code page 437) waiting for the song dialog of the new CD that
  // the entry dialog stores next; any save of a new CD and the dialog's close give them up.
  std::vector<SongRow> ProposedSongs;
};

// The program's one set of entry flags (in RecordGlobals()).
EntryFlags& Entry();

}  // namespace kavelo
