#include "tools/kavelo-db/record_walk.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/index_cursor.h"
#include "engine/index_slots.h"
#include "engine/work_area.h"
#include "store/catalog_tables.h"

namespace kavelo {

namespace {

const std::string kTag = "EXPORT";

// key cut to the length of text compared with text byte by byte (as CompareKeys does; the
// texts are a few bytes, where a call of memcmp costs more than the comparison).
int ComparePrefix(std::string_view key, std::string_view text) {
  const std::size_t n = std::min(key.size(), text.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (key[i] != text[i])
      return static_cast<unsigned char>(key[i]) < static_cast<unsigned char>(text[i]) ? -1 : 1;
  }
  return key.size() < text.size() ? -1 : 0;
}

class Walk {
 public:
  explicit Walk(RecordVisitor* visitor) : visitor_(visitor) {}

  CatalogueCounts Run() {
    CatalogueCounts counts;
    WorkArea* cdArea = AreaTable(kCdArea);
    WorkArea* songArea = AreaTable(kSongArea);
    const IndexState* cdIndex = AreaIndexSlots(kCdArea).Slot(1);
    const IndexState* songIndex = AreaIndexSlots(kSongArea).Slot(1);
    if (cdArea != nullptr && songArea != nullptr && cdIndex != nullptr && songIndex != nullptr &&
        cdArea->RecCount() > 0) {
      Cds(*cdArea, *songArea, *cdIndex, *songIndex, &counts);
    }
    return counts;
  }

 private:
  void Cds(WorkArea& cdArea, WorkArea& songArea, const IndexState& cdIndex,
           const IndexState& songIndex, CatalogueCounts* counts) {
    raw_.resize(std::max(cdArea.Table().RecordLength(), songArea.Table().RecordLength()));
    CdRecord cd{};
    SongRecord song{};
    IndexCursor cds(cdIndex, cdArea.RecCount());
    IndexCursor songs(songIndex, songArea.RecCount());
    const bool anySong = songArea.RecCount() > 0;
    bool songsOn = false;
    std::string lastNr;  // the number of the CD before, empty before the first
    for (bool on = cds.First(); on; on = cds.Next()) {
      if (!ReadVisible(cdArea, cds.RecNo(), &cd)) continue;
      if (!visitor_->Cd(cd, cds.RecNo())) return;
      const std::string_view nr = cd.Nr.View();
      if (anySong) {
        if (lastNr.empty() || nr <= std::string_view(lastNr)) {
          songsOn = songs.Seek(nr);
        } else {
          while (songsOn && ComparePrefix(songs.Key(), nr) < 0) songsOn = songs.Next();
        }
        lastNr.assign(nr);
      }
      std::size_t songsOfCd = 0;
      for (; songsOn && ComparePrefix(songs.Key(), nr) == 0; songsOn = songs.Next()) {
        if (!ReadVisible(songArea, songs.RecNo(), &song)) continue;
        // As a FIND of the number reaches them: the songs up to the first of another CD.
        const std::string_view cdNr = song.CdNr.View();
        if (cdNr.size() != nr.size() || ComparePrefix(cdNr, nr) != 0) break;
        if (!visitor_->Song(song)) return;
        ++songsOfCd;
      }
      if (!visitor_->CdEnd(songsOfCd)) return;
      ++counts->cds;
      counts->songs += songsOfCd;
    }
  }

  // Record recNo of area's table mapped onto buffer; false when it is hidden (deleted).
  template <typename Record>
  bool ReadVisible(WorkArea& area, int32_t recNo, Record* buffer) {
    Read(area, recNo);
    if (WorkArea::HiddenByMark(raw_.data())) return false;
    area.Mapping().ToBuffer(raw_.data(), reinterpret_cast<uint8_t*>(buffer));
    return true;
  }

  // Reads record recNo into raw_. A record a few past the one read last in its table comes
  // through the tables' block pool, which reads a block at once and lets it go when the walk
  // has passed it: the records of a catalogue stored in number order. One elsewhere is read
  // alone from the file: a walk that jumps about the table (records stored in another order
  // than their index's) would otherwise read a block for each record and fill the pool.
  void Read(WorkArea& area, int32_t recNo) {
    int32_t& last = area.AreaNumber() == kCdArea ? lastCd_ : lastSong_;
    const bool near = recNo > last && recNo - last <= kNear;
    last = recNo;
    if (near) {
      area.Table().ReadRecord(recNo, raw_.data(), kTag);
    } else if (area.Table().ReadRecords(recNo, 1, raw_.data(), kTag) != 1) {
      // Not in the table: the pool's read says so.
      area.Table().ReadRecord(recNo, raw_.data(), kTag);
    }
  }

  static constexpr int32_t kNear = 16;

  RecordVisitor* visitor_;
  std::vector<uint8_t> raw_;
  int32_t lastCd_ = 0;  // the record read last in each table
  int32_t lastSong_ = 0;
};

}  // namespace

CatalogueCounts WalkCatalogueRecords(RecordVisitor* visitor) {
  return Walk(visitor).Run();
}

}  // namespace kavelo
