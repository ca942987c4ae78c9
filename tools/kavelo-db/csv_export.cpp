#include "tools/kavelo-db/csv_export.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/index_cursor.h"
#include "engine/index_slots.h"
#include "engine/work_area.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/records.h"
#include "tools/kavelo-db/catalogue_csv.h"
#include "tools/kavelo-db/csv_rows.h"
#include "tools/kavelo-db/hand_over.h"

namespace kavelo {

namespace {

// What the walk hands the row writer, one entry after the other: a CD (its record), a row of
// the last CD with a song (the song's record), a row of the last CD without songs.
enum Entry : char { kCdEntry = 'C', kSongEntry = 'S', kNoSongEntry = 'E' };
constexpr std::size_t kEntryRoom = 1 + sizeof(CdRecord);

// The buffers between the three steps: the walk's entries, the rows' pieces. Three of each
// let every step work while the next one takes what it handed over.
constexpr std::size_t kBuffers = 3;
constexpr std::size_t kEntryBytes = 64 * 1024;
constexpr std::size_t kPieceBytes = 256 * 1024;

static_assert(kPieceBytes > 2 * CsvRows::kRowRoom);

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

// The walk: the CDs in the order of the CD table's controlling index, each CD's songs in the
// order of the song table's, handed over as entries.
class Walk {
 public:
  explicit Walk(HandOver* entries) : entries_(entries) {}

  CsvExportCounts Run() {
    CsvExportCounts counts;
    WorkArea* cdArea = AreaTable(kCdArea);
    WorkArea* songArea = AreaTable(kSongArea);
    const IndexState* cdIndex = AreaIndexSlots(kCdArea).Slot(1);
    const IndexState* songIndex = AreaIndexSlots(kSongArea).Slot(1);
    if (cdArea != nullptr && songArea != nullptr && cdIndex != nullptr && songIndex != nullptr &&
        cdArea->RecCount() > 0) {
      Cds(*cdArea, *songArea, *cdIndex, *songIndex, &counts);
    }
    if (TakeBuffer()) {
      buffer_->last = true;
      entries_->HandFull(buffer_);
      buffer_ = nullptr;
    }
    return counts;
  }

 private:
  void Cds(WorkArea& cdArea, WorkArea& songArea, const IndexState& cdIndex,
           const IndexState& songIndex, CsvExportCounts* counts) {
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
      if (!Add(kCdEntry, cd)) return;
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
        if (!Add(kSongEntry, song)) return;
        ++songsOfCd;
      }
      if (songsOfCd == 0 && !Add(kNoSongEntry, nullptr, 0)) return;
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

  template <typename Record>
  bool Add(Entry entry, const Record& record) {
    return Add(entry, &record, sizeof record);
  }

  // Appends an entry; false when the row writer has stopped.
  bool Add(Entry entry, const void* record, std::size_t size) {
    if (buffer_ != nullptr && buffer_->used + kEntryRoom > entries_->Bytes()) {
      entries_->HandFull(buffer_);
      buffer_ = nullptr;
    }
    if (buffer_ == nullptr && (buffer_ = entries_->TakeFree()) == nullptr) return false;
    char* at = buffer_->data.get() + buffer_->used;
    *at = entry;
    if (size > 0) std::memcpy(at + 1, record, size);
    buffer_->used += 1 + size;
    return true;
  }

  // True unless the row writer has stopped: a buffer is at hand.
  bool TakeBuffer() {
    if (buffer_ == nullptr) buffer_ = entries_->TakeFree();
    return buffer_ != nullptr;
  }

  static constexpr int32_t kNear = 16;

  HandOver* entries_;
  HandOver::Buffer* buffer_ = nullptr;
  std::vector<uint8_t> raw_;
  int32_t lastCd_ = 0;  // the record read last in each table
  int32_t lastSong_ = 0;
};

// Makes the rows of every entry handed over, the header row first; false when a hand-over
// stopped.
bool WriteRows(HandOver* entries, HandOver* pieces, char separator) {
  CsvRows rows(pieces, separator);
  if (!rows.Start(CsvHeaderRow(separator))) return false;
  CdRecord cd{};
  SongRecord song{};
  for (bool last = false; !last;) {
    HandOver::Buffer* buffer = entries->TakeFull();
    if (buffer == nullptr) return false;
    const char* p = buffer->data.get();
    const char* end = p + buffer->used;
    while (p < end) {
      const char entry = *p++;
      if (entry == kCdEntry) {
        std::memcpy(&cd, p, sizeof cd);
        p += sizeof cd;
        rows.Cd(cd);
        continue;
      }
      const bool withSong = entry == kSongEntry;
      if (withSong) {
        std::memcpy(&song, p, sizeof song);
        p += sizeof song;
      }
      if (!rows.Row(withSong ? &song : nullptr)) return false;
    }
    last = buffer->last;
    entries->GiveBack(buffer);
  }
  rows.Finish();
  return true;
}

}  // namespace

CsvExportCounts WriteCatalogueCsv(OutputFile* out, char separator) {
  HandOver entries(kBuffers, kEntryBytes);
  HandOver pieces(kBuffers, kPieceBytes);
  std::thread writer([&] {
    while (HandOver::Buffer* piece = pieces.TakeFull()) {
      out->Write(std::string_view(piece->data.get(), piece->used));
      const bool last = piece->last;
      pieces.GiveBack(piece);
      if (last) break;
    }
  });
  std::thread rows([&] {
    if (!WriteRows(&entries, &pieces, separator)) pieces.Stop();
    entries.Stop();
  });
  CsvExportCounts counts;
  std::exception_ptr failure;
  try {
    counts = Walk(&entries).Run();
  } catch (...) {
    failure = std::current_exception();
    entries.Stop();
    pieces.Stop();
  }
  rows.join();
  writer.join();
  if (failure) std::rethrow_exception(failure);
  return counts;
}

}  // namespace kavelo
