#pragma once
// Completing the change that the catalogue's journal (cd_journal.h) holds, when a kill or a
// power cut stopped it: the program's start and kavelo-db's commands that open a catalogue
// call this after the three tables are open with their index files (the index files that the
// stopped change left unfit are built afresh by then, see catalog_tables.h).

#include <optional>
#include <string>

#include "store/cd_journal.h"

namespace kavelo {

// A whole journal's change is carried to its end (its steps may be done again from any state,
// journaled_changes.h) and the journal removed; a file left beside it (a journal whose writing
// was cut) is removed. Returns the kind of the change completed, nullopt when there was none.
// A damaged journal is the engine error 202 with DamagedJournalText(): the change it holds
// cannot be completed, so nothing is written and the file stays for the user to decide.
// When the catalogue may not be written (Settings().readOnly, or the folder write-protected)
// nothing is written and a whole journal is the engine error 5 naming the change left open.
std::optional<JournalKind> RollForwardJournal();

// Before anything of the catalogue is written: a journal that is present but damaged is the
// engine error 202 with DamagedJournalText(), so that no command writes beside a change that
// cannot be completed. Nothing is written.
void RequireWholeJournal();

// The German message for a damaged journal: what happened and how to go on.
std::string DamagedJournalText();

}  // namespace kavelo
