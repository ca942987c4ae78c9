#include "tools/kavelo-db/catalogue_writer.h"

#include <utility>

#include "engine/editing.h"
#include "engine/engine_error.h"
#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "engine/write_group.h"
#include "store/area_scope.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/cd_number.h"
#include "store/free_number_pool.h"
#include "store/table_scan.h"

namespace kavelo {

namespace {

int32_t CountOf(int area) {
  WorkArea* a = AreaTable(area);
  return a == nullptr ? 0 : a->RecCount();
}

// Appends cd under number nr and its songs to the open tables (inside a write group); the CD
// table stands on the new CD afterwards, the current area is the one current before. Returns
// the CD's record number.
int32_t AppendRecords(const PreparedCd& cd, int nr) {
  CatalogBuffers& b = Buffers();
  AreaScope area(kCdArea);
  ClearRecord();
  b.Cd.Nr = CdNumberText(nr);
  b.Cd.Titel = cd.titel;
  b.Cd.Interpret = cd.interpret;
  b.Cd.Dauer = cd.dauer;
  b.Cd.Jahr = cd.jahr;
  b.Cd.Art = cd.art;
  b.Cd.AnzahlTitel = cd.anzahlTitel;
  b.Cd.Stil = cd.stil;
  b.Cd.Sonst = cd.sonst;
  kavelo::Append();
  const int32_t cdRecNo = RecNo();
  area.Switch(kSongArea);
  for (const PreparedSong& song : cd.songs) {
    ClearRecord();
    b.Song.SongNr = song.songNr;
    b.Song.CdNr = CdNumberText(nr);
    b.Song.Interpret = song.interpret;
    b.Song.Titel = song.titel;
    b.Song.Dauer = song.dauer;
    kavelo::Append();
  }
  area.Switch(kCdArea);
  GO(cdRecNo);
  return cdRecNo;
}

}  // namespace

CatalogueWriter::CatalogueWriter(bool dryRun, GroupLimits limits, Report stored)
    : dryRun_(dryRun), limits_(limits), stored_(std::move(stored)) {
  cdCount_ = CountOf(kCdArea);
  songCount_ = CountOf(kSongArea);
  if (!dryRun_) return;
  ScanTable<CdRecord>(kCdArea,
                      [&](const CdRecord& cd, int32_t) { used_.insert(TextToInt32(cd.Nr.Str())); });
  ScanTable<GadRecord>(kGadArea, [&](const GadRecord& gad, int32_t) {
    if (!RTrim(gad.GadNr.Str()).empty()) pool_.insert(TextToInt32(gad.GadNr.Str()));
  });
}

bool CatalogueWriter::NumberUsed(int nr) {
  if (dryRun_) return used_.count(nr) > 0;
  const AreaScope cds(kCdArea);
  FIND(CdNumberText(nr));
  return IndexFound();
}

int CatalogueWriter::ProposedNumber() {
  int nr = 0;
  if (dryRun_) {
    for (auto it = pool_.begin(); it != pool_.end() && nr == 0;) {
      if (used_.count(*it) > 0) {
        it = pool_.erase(it);
      } else {
        nr = *it;
      }
    }
  } else if (cdCount_ > 0) {
    // NextFreeNumber takes out of CDGAD.DBF the pooled numbers that CDs use, and the pool
    // is no part of the group: the CDs stored before go to the disk first.
    if (group_ != nullptr && PoolFirst() != "0") Commit();
    const AreaScope cds(kCdArea);
    std::string free = RTrim(NextFreeNumber(RecNo()));
    nr = free.empty() ? 0 : TextToInt32(free);
  }
  if (nr > 0) return nr;
  nr = cdCount_ + 1;
  while (nr <= kMaxCdNr && NumberUsed(nr)) ++nr;
  return nr;
}

int CatalogueWriter::Store(const PreparedCd& cd, std::string* why, std::string* note) {
  note->clear();
  // Checked before a number is sought, so a CD refused here leaves the counters and the dry run's
  // sets as they were.
  if (cdCount_ + 1 > kMaxRecords ||
      songCount_ + static_cast<int32_t>(cd.songs.size()) > kMaxRecords) {
    *why = "die Tabellen sind voll (höchstens " + std::to_string(kMaxRecords) + " CDs und " +
           std::to_string(kMaxRecords) + " Titel)";
    return 0;
  }
  int nr = cd.nr;
  if (nr > 0 && NumberUsed(nr)) {
    int other = ProposedNumber();
    *note = "die Nummer " + std::to_string(nr) + " hat schon eine CD; diese bekommt " +
            std::to_string(other);
    nr = other;
  } else if (nr == 0) {
    nr = ProposedNumber();
  }
  if (nr > kMaxCdNr) {
    *why = "keine freie CD-Nummer bis " + std::to_string(kMaxCdNr) + " mehr";
    return 0;
  }
  if (dryRun_) {
    used_.insert(nr);
    pool_.erase(nr);
  } else {
    Append(cd, nr);
  }
  ++cdCount_;
  songCount_ += static_cast<int32_t>(cd.songs.size());
  return nr;
}

int32_t AppendCdWithSongs(const PreparedCd& cd, int nr) {
  int32_t cdRecNo = 0;
  {
    // A failure on the way takes the CD and its songs out again (~WriteGroup).
    WriteGroup group({kCdArea, kSongArea});
    cdRecNo = AppendRecords(cd, nr);
    group.Commit();
  }
  return cdRecNo;
}

void CatalogueWriter::Append(const PreparedCd& cd, int nr) {
  try {
    if (group_ == nullptr) {
      group_ = std::make_unique<WriteGroup>(std::vector<int>{kCdArea, kSongArea});
      groupStart_ = std::chrono::steady_clock::now();
    }
    lastRecNo_ = AppendRecords(cd, nr);
  } catch (const EngineError&) {
    KeepWholeCds();
    if (loss_ == Loss::kNothing) loss_ = Loss::kTheCd;
    throw;
  }
  group_->Mark();
  grouped_.push_back({nr, lastRecNo_, cd.titel, cd.songs.size()});
  groupedSongs_ += cd.songs.size();
  const bool full = static_cast<int>(grouped_.size()) >= limits_.cds ||
                    (limits_.songs > 0 && groupedSongs_ >= static_cast<std::size_t>(limits_.songs));
  if (full) {
    Commit();
  } else {
    CommitWhenDue();
  }
}

void CatalogueWriter::CommitWhenDue() {
  if (group_ != nullptr && limits_.age > std::chrono::steady_clock::duration::zero() &&
      std::chrono::steady_clock::now() - groupStart_ >= limits_.age) {
    Commit();
  }
}

void CatalogueWriter::Commit() {
  if (group_ == nullptr) return;
  try {
    group_->Commit();
  } catch (const EngineError&) {
    if (group_->Decided()) {
      // The commit file is on the disk: the group is stored, the next open finishes it.
      group_.reset();
      ReportGroup(false);
      loss_ = Loss::kNothing;
    } else {
      KeepWholeCds();
    }
    throw;
  }
  group_.reset();
  ReportGroup(true);
}

void CatalogueWriter::KeepWholeCds() {
  if (group_ == nullptr) return;
  bool kept = false;
  try {
    kept = group_->CommitMarked();
  } catch (const EngineError&) {
    // Stored when its commit file is on the disk, else taken back below.
    kept = group_->Decided();
  }
  group_.reset();  // takes the group back when it was not committed
  loss_ = kept || grouped_.empty() ? Loss::kNothing : Loss::kTheGroup;
  if (kept) {
    ReportGroup(false);
  } else {
    grouped_.clear();
    groupedSongs_ = 0;
  }
}

void CatalogueWriter::ReportGroup(bool raise) {
  std::vector<WrittenCd> cds;
  cds.swap(grouped_);
  groupedSongs_ = 0;
  if (stored_) {
    for (const WrittenCd& cd : cds) stored_(cd);
  }
  // The numbers leave the pool once their CDs are stored: a stop in between leaves them
  // pooled as well, which NextFreeNumber passes over and drops; the other order would lose
  // them.
  try {
    for (const WrittenCd& cd : cds) PoolRemove(CdNumberText(cd.nr));
  } catch (const EngineError&) {
    if (raise) throw;
  }
}

CatalogueWriter::~CatalogueWriter() = default;

}  // namespace kavelo
