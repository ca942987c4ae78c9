#include "tools/kavelo-db/csv_export.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/records.h"
#include "tools/kavelo-db/catalogue_csv.h"
#include "tools/kavelo-db/csv_rows.h"
#include "tools/kavelo-db/hand_over.h"
#include "tools/kavelo-db/record_walk.h"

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

// The walk's visitor: hands the records over as entries.
class Walk : public RecordVisitor {
 public:
  explicit Walk(HandOver* entries) : entries_(entries) {}

  CsvExportCounts Run() {
    const CatalogueCounts counts = WalkCatalogueRecords(this);
    if (TakeBuffer()) {
      buffer_->last = true;
      entries_->HandFull(buffer_);
      buffer_ = nullptr;
    }
    return counts;
  }

  bool Cd(const CdRecord& cd, int32_t) override { return Add(kCdEntry, cd); }
  bool Song(const SongRecord& song) override { return Add(kSongEntry, song); }
  bool CdEnd(std::size_t songsOfCd) override {
    return songsOfCd > 0 || Add(kNoSongEntry, nullptr, 0);
  }

 private:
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

  HandOver* entries_;
  HandOver::Buffer* buffer_ = nullptr;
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
