#include "store/journaled_changes.h"

#include <vector>

#include "engine/editing.h"
#include "engine/engine_settings.h"
#include "engine/navigation.h"
#include "engine/work_area.h"
#include "store/area_scope.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/cd_numbers.h"
#include "store/cd_records.h"
#include "store/free_number_pool.h"
#include "store/make_room.h"
#include "store/reorganise.h"

namespace kavelo {

namespace {

// Record recNo becomes the CD of the journal (the same write done twice does no harm).
void ReplaceCd(const Journal& journal) {
  const AreaScope cds(kCdArea);
  GO(journal.cdRecNo);
  Buffers().Cd = journal.cd;
  REPLACE();
}

// The new CD is appended unless the table counts it already.
void AppendCdOnce(const Journal& journal) {
  const AreaScope cds(kCdArea);
  if (RecCount() != journal.cdCount) return;
  Buffers().Cd = journal.cd;
  Append();
}

// Marks the records of the current table deleted unless the table was packed since the
// journal counted it (its count differs: a program that packed at once did so before a stop).
// Marking a marked record again does no harm. The index files keep the records' keys, as a
// fresh build gives them: the deletion mark hides the records from every walk and search.
// The marks are made with the writes held back and the table committed once after them (the
// journal holds the change until then), not once per record.
void MarkDeleted(const std::vector<int32_t>& recNos, int32_t countBefore) {
  if (recNos.empty() || RecCount() != countBefore) return;
  const bool writeThrough = Settings().writeThrough;
  Settings().writeThrough = false;
  try {
    for (int32_t recNo : recNos) {
      GO(recNo);
      DeleteRec();
    }
  } catch (...) {
    Settings().writeThrough = writeThrough;
    throw;
  }
  Settings().writeThrough = writeThrough;
  if (writeThrough) CurrentTable("DELETE").Table().Commit("DELETE");
}

// With no CD left to show, the marked records of both tables are packed away, so that an
// emptied catalogue is an empty CD table (what the record window and the commands test).
// Packing again after a stop finds nothing marked and changes nothing.
void PackWhenNoCdIsLeft() {
  AreaScope scope(kCdArea);
  GoTop();
  if (!dEOF()) return;
  scope.Switch(kSongArea);
  Pack();
  scope.Switch(kCdArea);
  Pack();
}

Journal ChangeJournal(JournalKind kind, const CdRecord& cd, const std::string& oldNr) {
  Journal journal;
  journal.kind = kind;
  journal.cd = cd;
  journal.cd.Deleted = false;
  journal.hasImage = true;
  journal.number = CdNumberValue(cd.Nr.View());
  journal.oldNr = oldNr;
  return journal;
}

}  // namespace

int32_t StoreNewCdMakingRoom(const CdRecord& cd, const std::string& proposedNr) {
  const AreaScope cds(kCdArea);
  Journal journal = ChangeJournal(JournalKind::kNewCdWithRoom, cd, proposedNr);
  journal.cdCount = RecCount();
  journal.cdRecNo = journal.cdCount + 1;
  WriteJournal(journal);
  CarryOut(journal);
  return journal.cdRecNo;
}

void StoreCdWithNewNumber(int32_t recNo, const CdRecord& cd, const std::string& oldNr,
                          bool makeRoom) {
  Journal journal = ChangeJournal(
      makeRoom ? JournalKind::kChangeWithRoom : JournalKind::kNumberChange, cd, oldNr);
  journal.cdRecNo = recNo;
  // The songs of the changed CD are told apart from those of the CD that has the number by
  // their record numbers, before anything moves.
  if (makeRoom) journal.songs = SongRecNosOf(oldNr);
  WriteJournal(journal);
  CarryOut(journal);
}

void DeleteCdWithSongs(int32_t recNo) {
  const AreaScope cds(kCdArea);
  Journal journal;
  {
    const CdFilterLifted allCds;
    GO(recNo);
    journal.kind = JournalKind::kDeleteCd;
    journal.cdRecNo = recNo;
    journal.cd = Buffers().Cd;
    journal.hasImage = true;
    const std::string nr = journal.cd.Nr.Str();
    journal.number = CdNumberValue(nr);
    journal.oldNr = nr;
    // Songs belong to a CD by its number only: while another CD carries the number (a
    // duplicate the user accepted), the songs are that CD's too and the number is not free.
    journal.shared = CdRecNosOf(nr).size() > 1;
    if (!journal.shared) journal.songs = SongRecNosOf(nr);
    journal.cdCount = RecCount();
    journal.songCount = AreaTable(kSongArea)->RecCount();
  }
  WriteJournal(journal);
  CarryOut(journal);
}

void CarryOut(Journal& journal) {
  {
    const AreaScope cds(kCdArea);
    const CdFilterLifted allCds;
    const std::string nr = journal.cd.Nr.Str();
    switch (journal.kind) {
      case JournalKind::kNumberChange:
        ReplaceCd(journal);
        RenumberSongs(journal.oldNr, nr);
        PoolAdd(journal.oldNr);
        PoolRemove(nr);
        break;
      case JournalKind::kChangeWithRoom:
        ReplaceCd(journal);
        PoolAdd(journal.oldNr);
        PoolRemove(nr);
        ContinueMakingRoom(journal);
        break;
      case JournalKind::kNewCdWithRoom:
        AppendCdOnce(journal);
        PoolRemove(nr);
        ContinueMakingRoom(journal);
        break;
      case JournalKind::kDeleteCd: {
        const AreaScope songs(kSongArea);
        MarkDeleted(journal.songs, journal.songCount);
      }
        MarkDeleted({journal.cdRecNo}, journal.cdCount);
        if (!journal.shared) PoolAdd(journal.oldNr);
        PackWhenNoCdIsLeft();
        break;
      case JournalKind::kMakeRoom:
        ContinueMakingRoom(journal);
        break;
      case JournalKind::kReorganise:
        Reorganise();
        break;
    }
    const bool stored =
        journal.kind != JournalKind::kDeleteCd && journal.kind != JournalKind::kReorganise;
    if (stored) GO(journal.cdRecNo);
  }
  RemoveJournal();
}

}  // namespace kavelo
