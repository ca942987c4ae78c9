/*
 * Turns the files that a stop left behind into messages for the user. PendingUpkeeps tests for
 * each file by name and collects one entry per file found; PendingUpkeepLine then makes an entry
 * into a line of text. The damaged flag links the two: it decides whether the line promises that
 * the next start finishes the work. No state is kept between calls, so each answer reflects the
 * folder at that moment.
 */
#include "store/pending_upkeep.h"

#include <memory>

#include "engine/commit_file.h"
#include "engine/table_files.h"
#include "engine/upkeep_marker.h"
#include "engine/work_area.h"
#include "platform/cp437.h"
#include "platform/file_system.h"
#include "store/catalog_tables.h"
#include "store/cd_journal.h"
#include "store/journal_roll_forward.h"

namespace kavelo {

namespace {

// The commit file's text, or false when it cannot be read.
bool ReadCommitFile(std::string* text) {
  int error = 0;
  std::unique_ptr<File> file = Files().Open(kCommitFileName, OpenMode::kRead, &error);
  if (!file) return false;
  // One byte more than the limit, so that an overlong file yields a text longer than the limit
  // instead of passing as one cut to size.
  text->assign(kMaxCommitFileBytes + 1, '\0');
  std::size_t got = 0;
  if (!file->ReadAt(0, text->data(), text->size(), &got)) return false;
  text->resize(got);
  return true;
}

PendingUpkeep CommitFileState() {
  std::string text;
  std::vector<CommittedTable> tables;
  // A file that cannot be opened or read is reported like one that fails to decode: both count as
  // damaged.
  if (!ReadCommitFile(&text) || !DecodeCommitFile(text, &tables)) {
    return {kCommitFileName,
            "nennt die Tabellen der zuletzt gespeicherten CD, ist aber nicht lesbar "
            "(Prüfsumme); Abhilfe: den Ordner sichern, dann die Datei entfernen"_cp,
            true};
  }
  // Two tables give, for example, "A 10 -> 11, B 120 -> 132": the record counts before and after
  // the commit.
  std::string names;
  for (const CommittedTable& table : tables) {
    names += (names.empty() ? "" : ", ") + table.file + " " + std::to_string(table.before) +
             " -> " + std::to_string(table.after);
  }
  return {kCommitFileName,
          "eine CD wurde gerade gespeichert: ihre Datensätze stehen in den Tabellen, deren "
          "Köpfe sie noch nicht zählen ("_cp +
              names + ")",
          false};
}

}  // namespace

std::vector<PendingUpkeep> PendingUpkeeps() {
  std::vector<PendingUpkeep> pending;
  if (Files().Exists(kCommitFileName)) pending.push_back(CommitFileState());
  for (int area : {kCdArea, kSongArea, kGadArea}) {
    const std::string table = TableFileName(TableAlias(area));
    const std::string marker = UpkeepMarkerName(table);
    // The marker's presence is enough; its content is not read, so this entry is never damaged.
    if (!Files().Exists(marker)) continue;
    pending.push_back({marker,
                       "eine Änderung an "_cp + table +
                           " wurde unterbrochen: ihre Indexdateien werden neu aufgebaut, "
                           "Datensätze hinter der Zahl im Kopf entfernt"_cp,
                       false});
  }
  if (JournalPresent()) {
    // A journal that is present but gives no value is damaged, which keeps it apart from having no
    // journal.
    if (const std::optional<Journal> journal = ReadJournal()) {
      pending.push_back(
          {kJournalFileName,
           "hält einen unterbrochenen Vorgang ("_cp + JournalKindText(journal->kind) + ")", false});
    } else {
      pending.push_back({kJournalFileName, DamagedJournalText(), true});
    }
  }
  return pending;
}

std::string PendingUpkeepLine(const PendingUpkeep& pending) {
  // Without the closing promise, since a start does not finish a damaged file.
  if (pending.damaged) return pending.file + ": " + pending.what;
  return pending.file + ": " + pending.what +
         "; der Start von Kavelo oder kavelo-db reindex ORDNER führt das zu Ende."_cp;
}

bool TailIsUnderWay(const std::string& tableFile) {
  // The commit file counts for whichever table is asked about, as its list of tables is not
  // consulted; the marker counts for its own table.
  return Files().Exists(kCommitFileName) || Files().Exists(UpkeepMarkerName(tableFile));
}

}  // namespace kavelo
