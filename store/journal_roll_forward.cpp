/*
 * Settles an interrupted change before the catalogue is used. RollForwardJournal first makes sure
 * that the journal can be read, then that it may be written, and only then hands it to CarryOut,
 * so both errors are raised with the tables still untouched. RequireWholeJournal makes the first
 * of these tests alone and leaves a whole journal waiting.
 */
#include "store/journal_roll_forward.h"

#include <cerrno>
#include <memory>

#include "engine/engine_error.h"
#include "engine/engine_settings.h"
#include "engine/error_codes.h"
#include "engine/table_files.h"
#include "engine/work_area.h"
#include "engine/work_area_registry.h"
#include "platform/cp437.h"
#include "platform/file_system.h"
#include "store/catalog_tables.h"
#include "store/journaled_changes.h"

namespace kavelo {

namespace {

// Whether the journal may be changed: not with the engine's read-only switch, nor when the file
// (or the folder, for a file written beside it) refuses to be written.
bool MayWrite(const char* name) {
  if (Settings().readOnly) return false;
  int error = 0;
  if (Files().Open(name, OpenMode::kReadWrite, &error)) return true;
  // Only a refused permission or a read-only file system means no. After another error, such as a
  // missing file, the answer is yes.
  return error != EACCES && error != EPERM && error != EROFS;
}

}  // namespace

std::optional<JournalKind> RollForwardJournal() {
  if (!JournalPresent()) {
    // Without the right to write, the leftover file simply stays and the start goes on without an
    // error.
    if (FileExists(kJournalTempName) && MayWrite(kJournalTempName)) EraseFile(kJournalTempName);
    return std::nullopt;
  }
  std::optional<Journal> journal = ReadJournal();
  if (!journal) RaiseEngineError(kErrBadTable, DamagedJournalText());
  if (!MayWrite(kJournalFileName)) {
    RaiseEngineError(kErrAccessDenied,
                     "Der Katalog ist schreibgeschützt: in "_cp + kJournalFileName +
                         " steht ein unterbrochener Vorgang (" + JournalKindText(journal->kind) +
                         "), den Kavelo erst mit dem Schreibrecht auf den Ordner zu Ende "
                         "führen kann. [JOURNAL]"_cp);
  }
  // CarryOut removes the journal as its last step, so a stop in the middle leaves it for the next
  // start to carry out again.
  CarryOut(*journal);
  return journal->kind;
}

void RequireWholeJournal() {
  if (JournalPresent() && !ReadJournal()) RaiseEngineError(kErrBadTable, DamagedJournalText());
}

std::string DamagedJournalText() {
  return std::string(kJournalFileName) +
         " ist beschädigt: der unterbrochene Vorgang, den die Datei festhält, lässt sich "
         "nicht zu Ende führen. Kavelo hat nichts geändert und die Datei behalten. Abhilfe: "
         "den Ordner sichern, "_cp +
         kJournalFileName +
         " löschen und mit kavelo-db check ORDNER prüfen, was der Vorgang halb hinterlassen "
         "hat (doppelte Nummern, Titel ohne CD). [JOURNAL]"_cp;
}

}  // namespace kavelo
