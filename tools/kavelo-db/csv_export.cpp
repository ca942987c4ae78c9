#include "tools/kavelo-db/csv_export.h"

#include <algorithm>
#include <charconv>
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
#include "platform/short_copy.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/records.h"
#include "tools/kavelo-db/catalogue_csv.h"
#include "tools/kavelo-db/csv_cells.h"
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

constexpr std::size_t kCdCells = 9;
constexpr std::size_t kSongCells = 4;
// The most a cell takes: a field of the widest width, or a number.
constexpr std::size_t kCellRoom = CsvCells::FieldRoom(255);
constexpr std::size_t kPrefixRoom = kCdCells * (kCellRoom + 1);
constexpr std::size_t kRowRoom = kPrefixRoom + kSongCells * (kCellRoom + 1) + 2;
static_assert(kPieceBytes > 2 * kRowRoom);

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

// The rows of the entries, written into pieces.
class CsvRows {
 public:
  CsvRows(HandOver* pieces, char separator) : pieces_(pieces), cells_(separator) {}

  // Writes the rows of every entry handed over, then hands the last piece over; false when
  // the writing stopped.
  bool Run(HandOver* entries, std::string_view header) {
    if (!Start()) return false;
    std::memcpy(at_, header.data(), header.size());
    at_ += header.size();
    CdRecord cd{};
    SongRecord song{};
    for (;;) {
      HandOver::Buffer* buffer = entries->TakeFull();
      if (buffer == nullptr) return false;
      const char* p = buffer->data.get();
      const char* end = p + buffer->used;
      while (p < end) {
        const char entry = *p++;
        if (entry == kCdEntry) {
          std::memcpy(&cd, p, sizeof cd);
          p += sizeof cd;
          Cd(cd);
          continue;
        }
        const bool withSong = entry == kSongEntry;
        if (withSong) {
          std::memcpy(&song, p, sizeof song);
          p += sizeof song;
        }
        if (!Row(withSong ? &song : nullptr)) return false;
      }
      const bool last = buffer->last;
      entries->GiveBack(buffer);
      if (last) break;
    }
    piece_->used = static_cast<std::size_t>(at_ - piece_->data.get());
    piece_->last = true;
    pieces_->HandFull(piece_);
    return true;
  }

 private:
  bool Start() {
    piece_ = pieces_->TakeFree();
    if (piece_ == nullptr) return false;
    at_ = piece_->data.get();
    limit_ = at_ + pieces_->Bytes() - kRowRoom;
    return true;
  }

  // Takes cd's cells, the first ones of each of its rows.
  void Cd(const CdRecord& cd) {
    const char separator = cells_.Separator();
    char* p = prefix_;
    p = cells_.Text(p, Trimmed(cd.Nr.View()));
    *p++ = separator;
    for (std::string_view field :
         {cd.Titel.View(), cd.Interpret.View(), cd.Dauer.View(), cd.Jahr.View(), cd.Art.View()}) {
      p = cells_.Field(p, field);
      *p++ = separator;
    }
    p = Number(p, cd.AnzahlTitel);
    *p++ = separator;
    p = cells_.Field(p, cd.Stil.View());
    *p++ = separator;
    p = cells_.Field(p, cd.Sonst.View());
    *p++ = separator;
    prefixLength_ = static_cast<std::size_t>(p - prefix_);
  }

  // A row of the last CD with song, or with empty song cells for null; false when the
  // writing stopped.
  bool Row(const SongRecord* song) {
    const char separator = cells_.Separator();
    char* p = at_;
    CopyShort(p, prefix_, prefixLength_);
    p += prefixLength_;
    if (song != nullptr) {
      // 0 (a song without its number) stays without one.
      if (song->SongNr > 0) p = Number(p, song->SongNr);
      *p++ = separator;
      p = cells_.Field(p, song->Titel.View());
      *p++ = separator;
      p = performer_.Field(cells_, p, song->Interpret.View());
      *p++ = separator;
      p = cells_.Field(p, song->Dauer.View());
    } else {
      for (std::size_t i = 1; i < kSongCells; ++i) *p++ = separator;
    }
    *p++ = '\r';
    *p++ = '\n';
    at_ = p;
    if (at_ < limit_) return true;
    piece_->used = static_cast<std::size_t>(at_ - piece_->data.get());
    pieces_->HandFull(piece_);
    return Start();
  }

  // The CD number as the walk gives it: without its blanks, its bytes as they are.
  static std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
  }

  char* Number(char* p, int32_t value) const {
    char digits[16];
    const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value);
    return cells_.Text(p, std::string_view(digits, static_cast<std::size_t>(r.ptr - digits)));
  }

  // The cell of the field written last in a column, for the next row that has the same field:
  // the songs of a CD mostly have one performer.
  class LastCell {
   public:
    char* Field(const CsvCells& cells, char* p, std::string_view field) {
      if (field.size() == fieldLength_ && field.size() <= sizeof field_ &&
          std::memcmp(field.data(), field_, field.size()) == 0) {
        CopyShort(p, cell_, cellLength_);
        return p + cellLength_;
      }
      char* end = cells.Field(p, field);
      fieldLength_ = std::min(field.size(), sizeof field_);
      cellLength_ = static_cast<std::size_t>(end - p);
      if (fieldLength_ < field.size() || cellLength_ > sizeof cell_) {
        fieldLength_ = SIZE_MAX;  // too wide to keep
        return end;
      }
      CopyShort(field_, field.data(), fieldLength_);
      CopyShort(cell_, p, cellLength_);
      return end;
    }

   private:
    static constexpr std::size_t kWidth = 32;
    char field_[kWidth];
    std::size_t fieldLength_ = SIZE_MAX;
    char cell_[CsvCells::FieldRoom(kWidth)];
    std::size_t cellLength_ = 0;
  };

  HandOver* pieces_;
  CsvCells cells_;
  LastCell performer_;
  HandOver::Buffer* piece_ = nullptr;
  char* at_ = nullptr;
  char* limit_ = nullptr;
  char prefix_[kPrefixRoom];
  std::size_t prefixLength_ = 0;
};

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
    if (!CsvRows(&pieces, separator).Run(&entries, CsvHeaderRow(separator))) pieces.Stop();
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
