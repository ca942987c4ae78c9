#include "store/make_room.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/editing.h"
#include "engine/engine_error.h"
#include "engine/engine_settings.h"
#include "engine/index_block_cache.h"
#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "engine/progress_window.h"
#include "engine/upkeep_marker.h"
#include "engine/work_area.h"
#include "platform/cp437.h"
#include "store/area_scope.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/catalogue_progress.h"
#include "store/cd_numbers.h"
#include "store/cd_records.h"
#include "store/free_number_pool.h"
#include "store/store_state.h"

namespace kavelo {

namespace {

// Runs of at least this many CDs move behind the progress window.
constexpr int kProgressFromRun = 50;
constexpr const char* kRoomTag = "EINFUEGEN";

bool NumberInUse(int value) {
  FIND(CdNumberText(value));
  return IndexFound();
}

// The first number from n + step on in steps of step that no CD has; 0 when the range of
// numbers ends first.
int FirstFree(int n, int step) {
  for (int k = n + step; k > 0 && k <= kHighestCdNumber; k += step) {
    if (!NumberInUse(k)) return k;
  }
  return 0;
}

template <typename T>
std::vector<T> Without(std::vector<T> all, const std::vector<T>& left) {
  all.erase(
      std::remove_if(all.begin(), all.end(),
                     [&](T v) { return std::find(left.begin(), left.end(), v) != left.end(); }),
      all.end());
  return all;
}

// The run passes over its records and keys in order and comes back to few of them, so the
// block pools are small while it lasts (their full size would only keep blocks it has left);
// they are as large as before afterwards.
class SmallPools {
 public:
  SmallPools()
      : tableBytes_(IndexBlockCache::ForTables().Bytes()),
        indexBytes_(IndexBlockCache::Shared().Bytes()) {
    IndexBlockCache::ForTables().Resize(std::min(tableBytes_, kRoomPoolBytes));
    IndexBlockCache::Shared().Resize(std::min(indexBytes_, kRoomPoolBytes));
  }
  ~SmallPools() {
    IndexBlockCache::ForTables().Resize(tableBytes_);
    IndexBlockCache::Shared().Resize(indexBytes_);
  }
  SmallPools(const SmallPools&) = delete;
  SmallPools& operator=(const SmallPools&) = delete;

 private:
  static constexpr std::size_t kRoomPoolBytes = 1024 * 1024;
  std::size_t tableBytes_;
  std::size_t indexBytes_;
};

// Writes that go through at once flush the files twice each; a run of thousands of CDs
// moves with the flushes held back and flushes once at the end (WriteThroughAgain). While
// the flushes are held back, the upkeep marker of each table says that its index files may
// not fit it: a crash in the middle makes the next start build them afresh. The writes of
// the tables and their index files are deferred into blocks (WorkArea::DeferWrites), so that
// the files see each block once per batch (the tables, committed by each batch) or once per
// run (the index files, as far as their bounded images hold), not once per record.
class HeldBackFlushes {
 public:
  HeldBackFlushes() : was_(Settings().writeThrough) {
    for (int area : {kCdArea, kSongArea}) {
      WorkArea* table = AreaTable(area);
      markers_.emplace_back(std::make_unique<UpkeepMarker>(
          table->Table().Path(), was_ && table->Indexes() != nullptr, kRoomTag));
      table->DeferWrites(true, kRoomTag);
    }
    Settings().writeThrough = false;
  }
  ~HeldBackFlushes() {
    Settings().writeThrough = was_;
    // After an error the writes go on as far as the files take them; the markers stay.
    for (int area : {kCdArea, kSongArea}) {
      try {
        AreaTable(area)->DeferWrites(false, kRoomTag);
      } catch (const EngineError&) {
      }
    }
  }
  HeldBackFlushes(const HeldBackFlushes&) = delete;
  HeldBackFlushes& operator=(const HeldBackFlushes&) = delete;

  // Writes go through again; rewriting recNo of area once flushes its table and indexes,
  // and that REPLACE removes the table's marker when all is on the disk. Without a record
  // to rewrite (nothing of the table was written) the marker goes at once.
  void WriteThroughAgain(int area, int32_t recNo) {
    AreaTable(area)->DeferWrites(false, kRoomTag);
    Settings().writeThrough = was_;
    std::unique_ptr<UpkeepMarker>& marker = markers_[area == kCdArea ? 0 : 1];
    const AreaScope written(area);
    if (was_ && recNo >= 1 && recNo <= RecCount()) {
      GO(recNo);
      REPLACE();
      marker.reset();
    } else {
      marker->Done();
    }
  }

 private:
  bool was_;
  std::vector<std::unique_ptr<UpkeepMarker>> markers_;
};

// The moves of the batch of numbers from journal.room.next towards n (a batch ends after the
// number that brings it to StoreGlobals().roomBatchRecords records, or at n), read from the
// tables as they are after the batches before it; next is set past the batch.
void PlanBatch(Journal& journal, int n, int step) {
  RoomProgress& room = journal.room;
  std::size_t records = 0;
  int k = room.next;
  for (; k != n - step && records < StoreGlobals().roomBatchRecords; k -= step) {
    const std::string to = CdNumberText(k + step);
    std::vector<int32_t> cds = CdRecNosOf(CdNumberText(k));
    if (k == n) cds = Without(cds, {journal.cdRecNo});
    const std::vector<int32_t> songs = Without(SongRecNosOf(CdNumberText(k)), journal.songs);
    for (int32_t recNo : songs) room.songMoves.push_back({recNo, k + step});
    for (int32_t recNo : cds) room.cdMoves.push_back({recNo, k + step});
    records += cds.size() + songs.size();
  }
  room.next = k;
}

// Where the number field (name) starts in a record of table.
std::size_t FieldOffset(const DbfTable& table, const std::string& name) {
  std::size_t offset = 1;
  for (const DbfField& field : table.Header().fields) {
    if (field.name == name) return offset;
    offset += field.width;
  }
  RaiseEngineError(kErrBadTable,
                   "Feld " + name + " fehlt in " + table.Path() + " [" + kRoomTag + "]");
}

// The number field and the index of the numbers (the order it was opened with) of a table.
struct NumberedTable {
  int area;
  const char* field;
  const char* indexFile;
};
constexpr NumberedTable kSongNumbers{kSongArea, "CDNR", "CDSNR.IND"};
constexpr NumberedTable kCdNumbers{kCdArea, "NR", "CDNR.IND"};

int IndexOrder(const NumberedTable& numbered) {
  for (const CatalogIndex& index : CatalogIndexes()) {
    if (index.area == numbered.area && std::string_view(index.fileName) == numbered.indexFile)
      return index.slot;
  }
  return 0;
}

// Puts every record of moves (a batch, its old numbers number - step) at its number in the
// table: the number is written into the record's bytes (the table's block images take them),
// and the keys of the index of the numbers are renamed in their nodes, as the step keeps
// their order. The range renamed takes in the numbers moved to, so that the keys of records
// that stay there (deleted CDs and songs, which no FIND finds and nothing moves) go out and
// back in at their place. Only that index holds the number: the keys of the others stay.
void MoveRecords(const NumberedTable& numbered, const std::vector<NumberMove>& moves, int step) {
  if (moves.empty()) return;
  // The key functions read the current area's record.
  const AreaScope current(numbered.area);
  WorkArea& area = *AreaTable(numbered.area);
  DbfTable& table = area.Table();
  const std::size_t at = FieldOffset(table, numbered.field);
  std::vector<uint8_t> raw(table.RecordLength());
  std::vector<int32_t> recNos;
  recNos.reserve(moves.size());
  int32_t low = kHighestCdNumber;
  int32_t high = 0;
  for (const NumberMove& move : moves) {
    table.ReadRecord(move.recNo, raw.data(), kRoomTag);
    const std::string number = CdNumberText(move.number);
    std::copy(number.begin(), number.end(), raw.begin() + static_cast<std::ptrdiff_t>(at));
    table.WriteRecord(move.recNo, raw.data(), kRoomTag);
    recNos.push_back(move.recNo);
    low = std::min({low, move.number, move.number - step});
    high = std::max({high, move.number, move.number - step});
  }
  table.Changed(kRoomTag);
  std::sort(recNos.begin(), recNos.end());
  if (IndexHooks* indexes = area.Indexes()) {
    indexes->RekeyInPlace(IndexOrder(numbered), CdNumberText(low), CdNumberText(high), recNos);
  }
  // The table stands on the last record moved, as after a REPLACE of it.
  GO(moves.back().recNo);
}

// Does the moves of a batch planned by this run (songs first) and commits both tables.
// Returns the last song record moved, or 0.
int32_t MoveBatchInPlace(const RoomProgress& room, int step) {
  MoveRecords(kSongNumbers, room.songMoves, step);
  MoveRecords(kCdNumbers, room.cdMoves, step);
  for (int area : {kSongArea, kCdArea}) AreaTable(area)->Table().Commit(kRoomTag);
  return room.songMoves.empty() ? 0 : room.songMoves.back().recNo;
}

// Does the moves of a batch recorded by an earlier run, which may have moved some of them
// already (so that the key order of the batch is not known): record by record with REPLACE,
// songs first, each record put at its number, and commits both tables. Returns the last song
// record moved, or 0.
int32_t MoveBatch(const RoomProgress& room) {
  int32_t lastSong = 0;
  AreaScope area(kSongArea);
  for (const NumberMove& move : room.songMoves) {
    GO(move.recNo);
    Buffers().Song.CdNr = CdNumberText(move.number);
    REPLACE();
    lastSong = move.recNo;
  }
  area.Switch(kCdArea);
  for (const NumberMove& move : room.cdMoves) {
    GO(move.recNo);
    Buffers().Cd.Nr = CdNumberText(move.number);
    REPLACE();
  }
  for (int area : {kSongArea, kCdArea}) AreaTable(area)->Table().Commit(kRoomTag);
  return lastSong;
}

}  // namespace

RoomRequest RoomRequestOf(const Journal& journal) {
  return RoomRequest{journal.number, CdNumberValue(journal.oldNr), journal.cdRecNo, journal.songs};
}

int32_t FirstFreeTowards(int32_t n, int32_t freeEnd) {
  const CdFilterLifted allCds;
  return FirstFree(n, freeEnd > n ? 1 : -1);
}

int32_t ContinueMakingRoom(Journal& journal) {
  const AreaScope cds(kCdArea);
  const CdFilterLifted allCds;
  const RoomRequest request = RoomRequestOf(journal);
  const int n = request.number;
  const int step = request.freeEnd > n ? 1 : -1;
  const std::string kept = CdNumberText(n);
  RoomProgress& room = journal.room;
  if (!room.planned) {
    const std::vector<int32_t> others = Without(CdRecNosOf(kept), {request.keptCdRecNo});
    room.free = others.empty() || request.freeEnd == n ? 0 : FirstFree(n, step);
    room.next = room.free - step;
    room.planned = true;
  }
  if (room.free != 0) {
    const int run = (room.free - n) * step;
    const bool progress = run >= kProgressFromRun;
    const SmallPools pools;
    HeldBackFlushes held;
    int32_t lastSong = 0;
    if (progress) {
      WithCatalogueScale("Platz für die Nummer wird gemacht"_cp);
      ProgressStartSteps(run);
    }
    // From the free end back to n, so that no CD is moved onto a number that still has its
    // own songs. A batch recorded by an earlier run is done again first.
    bool recorded = true;
    for (;;) {
      const int before = room.next;
      if (!room.cdMoves.empty() || !room.songMoves.empty()) {
        lastSong = std::max(lastSong, recorded ? MoveBatch(room) : MoveBatchInPlace(room, step));
        room.cdMoves.clear();
        room.songMoves.clear();
      }
      if (room.next == n - step) break;
      PlanBatch(journal, n, step);
      WriteJournal(journal);
      recorded = false;
      if (progress) {
        for (int k = before; k != room.next; k -= step) ProgressStep();
      }
    }
    if (progress) ProgressEnd();
    held.WriteThroughAgain(kSongArea, lastSong);
    held.WriteThroughAgain(kCdArea, request.keptCdRecNo);
    PoolRemove(CdNumberText(room.free));
  }
  SetSongCdNumber(request.keptSongRecNos, kept);
  return room.free;
}

int32_t MakeRoom(const RoomRequest& request) {
  Journal journal;
  journal.kind = JournalKind::kMakeRoom;
  journal.cdRecNo = request.keptCdRecNo;
  journal.number = request.number;
  journal.oldNr = CdNumberText(request.freeEnd);
  journal.songs = request.keptSongRecNos;
  WriteJournal(journal);
  const int32_t free = ContinueMakingRoom(journal);
  RemoveJournal();
  return free;
}

}  // namespace kavelo
