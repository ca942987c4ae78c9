#include "tools/kavelo-db/catalogue_writer.h"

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

}  // namespace

CatalogueWriter::CatalogueWriter(bool dryRun) : dryRun_(dryRun) {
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
  CatalogBuffers& b = Buffers();
  AreaScope area(kCdArea);
  int32_t cdRecNo = 0;
  {
    // A failure on the way takes the CD and its songs out again (~WriteGroup).
    WriteGroup group({kCdArea, kSongArea});
    area.Switch(kCdArea);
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
    cdRecNo = RecNo();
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
    group.Commit();
  }
  area.Switch(kCdArea);
  GO(cdRecNo);
  return cdRecNo;
}

void CatalogueWriter::Append(const PreparedCd& cd, int nr) {
  AppendCdWithSongs(cd, nr);
  // The number leaves the pool once the CD is stored: a stop in between leaves it pooled as
  // well, which NextFreeNumber passes over and drops; the other order would lose it.
  PoolRemove(CdNumberText(nr));
}

}  // namespace kavelo
