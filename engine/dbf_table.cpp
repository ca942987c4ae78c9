/*
 * Reads and writes the records of one open dBASE III table, with its header held in memory and its
 * records cached in pool blocks. Open checks the header first; after that ReadRecord goes through
 * BlockHolding, ReadRecords goes to the file, and writes go to the file or, while deferred, into
 * pending block images. WriteRecords, AppendRecords and Truncate first write out those images,
 * then drop the cached blocks they touch, so that neither older copy outlives the change. A new
 * count or date stays in memory until WriteHeaderPrefix runs, which Commit and Close see to.
 * Records are numbered from 1.
 */
#include "engine/dbf_table.h"

#include <algorithm>
#include <cstring>

#include "engine/engine_error.h"
#include "engine/engine_settings.h"
#include "platform/cp437.h"

namespace kavelo {

namespace {

std::string Tagged(std::string text, const std::string& tag) {
  return text + " [" + tag + "]";
}

[[noreturn]] void BadTable(const std::string& path, const std::string& reason,
                           const std::string& tag) {
  RaiseEngineError(kErrBadTable, Tagged("Beschädigte DBF-Datei "_cp + path + ": " + reason, tag));
}

// The error code comes in as a parameter because a failed open leaves no File whose LastError
// could be asked.
[[noreturn]] void OpenError(int error, const std::string& path, const std::string& tag) {
  RaiseIoError(error, IoStep::kOpen, Tagged("Fehler beim Öffnen der Datei "_cp + path, tag));
}

}  // namespace

std::string CountDamageText(const std::string& path, int64_t counted, int64_t byLength,
                            const std::string& tag) {
  return Tagged("Die Tabelle "_cp + path + " ist beschädigt: ihr Kopf zählt "_cp +
                    std::to_string(counted) + " Datensätze, die Länge der Datei ergibt "_cp +
                    std::to_string(byLength) +
                    ". Kavelo ändert nichts daran. Abhilfe: den Ordner sichern (eine Kopie "
                    "aller Dateien) und kavelo-db recover ORDNER aufrufen; es zählt die "
                    "Datensätze nach der Dateilänge und behält von jeder geänderten Tabelle "
                    "eine Kopie (.BAK)."_cp,
                tag);
}

DbfTable::DbfTable(std::string path, std::unique_ptr<File> file, DbfHeader header)
    : path_(std::move(path)), file_(std::move(file)), header_(std::move(header)) {
  // At least 1, since BlockOf divides by it. With blocks of 32768 bytes and records of 100, a
  // block holds 327 records: record 330 is in block 1, which begins with record 328, at byte 200.
  if (header_.recordLength > 0) {
    recordsPerBlock_ =
        static_cast<int32_t>(std::max<std::size_t>(1, pool_.BlockBytes() / header_.recordLength));
  }
}

DbfTable::~DbfTable() {
  // Deferred records not written out by Close go to the file as far as it takes them.
  try {
    // Only the deferred records are saved here, not the header: without a Commit or Close,
    // appended records stay past the count in the file. Engine errors end here because a
    // destructor must not throw.
    if (file_) WritePending("CLOSE");
  } catch (const EngineError&) {
  }
  pool_.DropOwner(owner_);
}

std::unique_ptr<DbfTable> DbfTable::Open(const std::string& path, const std::string& tag,
                                         bool shortFile) {
  int error = 0;
  std::unique_ptr<File> file =
      Files().Open(path, Settings().readOnly ? OpenMode::kRead : OpenMode::kReadWrite, &error);
  if (!file) OpenError(error, path, tag);
  uint64_t size = 0;
  if (!file->Size(&size)) {
    RaiseIoError(file->LastError(), IoStep::kRead,
                 Tagged("Fehler beim Lesen der Datei "_cp + path, tag));
  }
  DbfHeader header;
  std::vector<uint8_t> bytes(kDbfPrefixSize);
  std::size_t got = 0;
  // Reads the first n bytes of the file, from offset 0 each time. A failed read is an I/O error,
  // whereas a read that succeeds with fewer bytes means a damaged table.
  auto read = [&](std::size_t n) {
    bytes.resize(n);
    if (!file->ReadAt(0, bytes.data(), n, &got)) {
      RaiseIoError(file->LastError(), IoStep::kRead,
                   Tagged("Fehler beim Lesen der Datei "_cp + path, tag));
    }
    if (got < n) BadTable(path, "Datei kürzer als ihr Kopf"_cp, tag);
  };
  read(kDbfPrefixSize);
  if (std::string reason = DecodePrefix(bytes.data(), &header); !reason.empty()) {
    BadTable(path, reason, tag);
  }
  // The prefix had to be decoded first because it gives the header length; now the header is read
  // again from its start, as DecodeFields expects it whole.
  read(header.headerLength);
  if (std::string reason = DecodeFields(bytes.data(), &header); !reason.empty()) {
    BadTable(path, reason, tag);
  }
  if (!shortFile && !CheckRecordsPresent(header, size).empty()) {
    // The min keeps the unsigned subtraction from wrapping when the file is shorter than its
    // header, and a record length of 0 is kept out of the division.
    const uint64_t records =
        header.recordLength == 0
            ? 0
            : (size - std::min<uint64_t>(size, header.headerLength)) / header.recordLength;
    RaiseEngineError(kErrBadTable, CountDamageText(path, static_cast<int64_t>(header.recordCount),
                                                   static_cast<int64_t>(records), tag));
  }
  return std::unique_ptr<DbfTable>(new DbfTable(path, std::move(file), std::move(header)));
}

void DbfTable::Create(const std::string& path, const std::vector<DbfField>& fields,
                      uint8_t codePage, const std::string& tag) {
  int error = 0;
  std::unique_ptr<File> file = CreateFreshFile(path, &error);
  if (!file) {
    RaiseIoError(error, IoStep::kOpen, Tagged("Fehler beim Erstellen der Datei "_cp + path, tag));
  }
  std::vector<uint8_t> bytes = EncodeHeader(MakeHeader(fields, codePage));
  // An empty table is its header and the end mark: with two fields 32 + 64 + 1 = 97 bytes, so the
  // file has 98.
  bytes.push_back(kDbfEofMark);
  if (!file->WriteAt(0, bytes.data(), bytes.size()) || !file->Sync()) {
    RaiseIoError(file->LastError(), IoStep::kWrite,
                 Tagged("Fehler beim Schreiben der Datei "_cp + path, tag));
  }
}

// Example with a header of 97 bytes, records of 10 and a count of 3: the counted part ends at 97 +
// 30 = 127. A file of 128 bytes ending in the end mark has no tail; one of 130 has a partial
// record of 3 bytes; one of 150 has 23 bytes past the count, so byLength is 3 + 2 = 5.
DbfTable::Tail DbfTable::TailPastCount(const std::string& tag) {
  Tail tail;
  tail.byLength = RecordCount();
  const uint64_t counted = RecordOffset(header_.recordCount + 1);
  uint64_t size = 0;
  if (!file_->Size(&size)) IoError(IoStep::kRead, tag);
  if (size <= counted || header_.recordLength == 0) return tail;
  tail.bytes = size - counted;
  const std::size_t length = header_.recordLength;
  uint8_t first = 0;
  std::size_t got = 0;
  if (!file_->ReadAt(counted, &first, 1, &got)) IoError(IoStep::kRead, tag);
  // A single byte that is not the end mark goes on to be classed as the start of a record.
  if (tail.bytes == 1 && first == kDbfEofMark) return tail;
  tail.byLength = static_cast<int32_t>(
      std::min<uint64_t>(INT32_MAX, header_.recordCount + tail.bytes / length));
  if (tail.bytes < length) {
    tail.kind = Tail::Kind::kPartialRecord;
    return tail;
  }
  tail.kind = Tail::Kind::kPastCount;
  // Records in chunks, up to the first that does not begin with a deletion mark.
  constexpr int32_t kChunk = 256;
  std::vector<uint8_t> chunk(static_cast<std::size_t>(kChunk) * length);
  // At least 1 here, as the tail is no shorter than a record. Leftover bytes, such as an end mark
  // after the last record, fell away in the division above.
  const int64_t whole = tail.byLength - RecordCount();
  for (int64_t at = 0; at < whole;) {
    const auto n = static_cast<std::size_t>(std::min<int64_t>(kChunk, whole - at));
    if (!file_->ReadAt(counted + static_cast<uint64_t>(at) * length, chunk.data(), n * length,
                       &got)) {
      IoError(IoStep::kRead, tag);
    }
    for (std::size_t i = 0; i < n; ++i, ++at) {
      // The read may come back short; a record whose first byte was not read ends the count.
      if (i * length >= got) return tail;
      const uint8_t mark = chunk[i * length];
      if (mark != kDbfLiveMark && mark != kDbfDeletedMark) return tail;
      ++tail.records;
    }
  }
  return tail;
}

// Truncating at the end of the counted records removes the old end mark too, so it is written anew
// at that offset. The count does not change, so the header needs no rewrite.
void DbfTable::DropTail(const std::string& tag) {
  pool_.DropOwner(owner_);
  recentBlock_ = -1;
  const uint64_t counted = RecordOffset(header_.recordCount + 1);
  const uint8_t eof = kDbfEofMark;
  if (!file_->Truncate(counted)) IoError(IoStep::kWrite, tag);
  WriteAt(counted, &eof, 1, tag);
  Sync(tag);
}

// A size that cannot be read, a record length of 0 or a file shorter than its header gives 0
// instead of an error.
int32_t DbfTable::WholeRecordsInFile() {
  uint64_t size = 0;
  if (!file_->Size(&size) || header_.recordLength == 0 || size < header_.headerLength) return 0;
  return static_cast<int32_t>(
      std::min<uint64_t>(INT32_MAX, (size - header_.headerLength) / header_.recordLength));
}

// Record 1 starts right after the header. Passing the count plus one gives the end of the last
// record, where the end mark belongs. The cast comes before the product so that it is computed in
// 64 bits.
uint64_t DbfTable::RecordOffset(int32_t n) const {
  return header_.headerLength + static_cast<uint64_t>(n - 1) * header_.recordLength;
}

// Takes the error code from file_, so it has to be called straight after the failed operation,
// before another one on the file.
void DbfTable::IoError(IoStep step, const std::string& tag) const {
  std::string what =
      step == IoStep::kRead ? "Fehler beim Lesen der Datei " : "Fehler beim Schreiben der Datei ";
  RaiseIoError(file_->LastError(), step, Tagged(what + path_, tag));
}

int32_t DbfTable::ReadRecords(int32_t first, int32_t count, uint8_t* out, const std::string& tag) {
  // Clips the range to the table: with 10 records, asking for 5 from record 9 gives 10 - 9 + 1 =
  // 2. A start past the end gives 0 records and no error.
  count = std::min(count, RecordCount() - first + 1);
  if (count <= 0) return 0;
  std::size_t n = static_cast<std::size_t>(count) * header_.recordLength;
  std::size_t got = 0;
  if (!file_->ReadAt(RecordOffset(first), out, n, &got)) IoError(IoStep::kRead, tag);
  if (got < n) {
    RaiseEngineError(kErrDiskRead, Tagged("Datei gekürzt: "_cp + path_, tag));
  }
  if (!pending_.Empty()) {
    // The deferred records of the range in place of the file's older bytes.
    const std::size_t length = header_.recordLength;
    for (int32_t r = first; r < first + count; ++r) {
      if (PendingBlocks::Image* image = pending_.Find(BlockOf(r))) {
        const std::size_t at = OffsetInBlock(r);
        if (at + length <= image->valid) {
          std::memcpy(out + static_cast<std::size_t>(r - first) * length, image->data.get() + at,
                      length);
        }
      }
    }
  }
  return count;
}

// Tries the block used last, then the pool, then the file. The pointer belongs to the pool and may
// go stale once the pool changes, so callers copy from it at once.
const uint8_t* DbfTable::BlockHolding(int32_t n, const std::string& tag) {
  const int64_t block = BlockOf(n);
  const std::size_t length = header_.recordLength;
  const std::size_t end = OffsetInBlock(n) + length;
  // The generation shows whether the pool has changed since recent_ was noted; only while it has
  // not may the stored pointer be used.
  if (block == recentBlock_ && recentGeneration_ == pool_.Generation() && end <= recent_->valid) {
    return reinterpret_cast<const uint8_t*>(recent_->data);
  }
  IndexBlockCache::Block* found = pool_.Find(owner_, block);
  if (found == nullptr || end > found->valid) {
    const auto first = static_cast<int32_t>(block * recordsPerBlock_ + 1);
    found = pool_.Insert(owner_, block);
    try {
      // The table's last block is usually not full: valid covers just the records read, and a
      // record beyond it counts as not cached.
      found->valid = static_cast<std::size_t>(ReadRecords(
                         first, recordsPerBlock_, reinterpret_cast<uint8_t*>(found->data), tag)) *
                     length;
    } catch (...) {
      // The block was entered in the pool before it was filled, so after a failed read it must go,
      // or a later Find would return it.
      pool_.Drop(owner_, block);
      recentBlock_ = -1;
      throw;
    }
    // A walk in record order does not come back to the block it has left: that block leaves
    // the pool at once, so a scan of a whole table (a build, a check) holds two blocks and
    // leaves the pool to the walks in index order that come back.
    if (recentBlock_ >= 0 && block == recentBlock_ + 1) pool_.Drop(owner_, recentBlock_);
  }
  recentBlock_ = block;
  recent_ = found;
  // Noted after the Drop above, so that this call's own changes to the pool do not make the
  // shortcut miss next time.
  recentGeneration_ = pool_.Generation();
  return reinterpret_cast<const uint8_t*>(found->data);
}

void DbfTable::DropBlocks(int32_t first, int32_t last) {
  // An append of 0 records arrives here with last below first and drops nothing.
  if (first < 1 || last < first) return;
  for (int64_t b = BlockOf(first); b <= BlockOf(last); ++b) pool_.Drop(owner_, b);
  recentBlock_ = -1;
}

void DbfTable::ReadRecord(int32_t n, uint8_t* raw, const std::string& tag) {
  if (n < 1 || n > RecordCount()) {
    RaiseEngineError(kErrDiskRead, Tagged("Datei gekürzt: "_cp + path_, tag));
  }
  const uint8_t* block = BlockHolding(n, tag);
  std::memcpy(raw, block + OffsetInBlock(n), header_.recordLength);
}

void DbfTable::WriteAt(uint64_t offset, const uint8_t* data, std::size_t n,
                       const std::string& tag) {
  if (!file_->WriteAt(offset, data, n)) IoError(IoStep::kWrite, tag);
}

void DbfTable::WriteRecord(int32_t n, const uint8_t* raw, const std::string& tag) {
  const std::size_t length = header_.recordLength;
  const std::size_t at = OffsetInBlock(n);
  if (pending_.Deferring() && n >= 1 && n <= RecordCount()) {
    PendingBlocks::Image* image = pending_.Find(BlockOf(n));
    // The first rewrite in a block copies the whole block into an image, so that the block can
    // later go out in one write with its unchanged records intact. BlockHolding runs first because
    // it brings the block into the pool, where Find then gets its valid length.
    if (image == nullptr) {
      const char* data = reinterpret_cast<const char*>(BlockHolding(n, tag));
      const IndexBlockCache::Block* block = pool_.Find(owner_, BlockOf(n));
      image = &pending_.Add(BlockOf(n), static_cast<std::size_t>(recordsPerBlock_) * length, data,
                            block->valid);
    }
    std::memcpy(image->data.get() + at, raw, length);
    // The cached copy is changed as well, since ReadRecord reads from the pool and does not look
    // into the images.
    if (IndexBlockCache::Block* block = pool_.Find(owner_, BlockOf(n))) {
      if (at + length <= block->valid) std::memcpy(block->data + at, raw, length);
    }
    headerDirty_ = true;
    if (pending_.Full()) WritePending(tag);
    return;
  }
  WriteAt(RecordOffset(n), raw, header_.recordLength, tag);
  if (IndexBlockCache::Block* block = pool_.Find(owner_, BlockOf(n))) {
    if (at + length <= block->valid) std::memcpy(block->data + at, raw, length);
  }
  headerDirty_ = true;
}

void DbfTable::WriteRecords(int32_t first, int32_t count, const uint8_t* raw,
                            const std::string& tag) {
  // Older images go out first; written later, they would overwrite the records stored here.
  WritePending(tag);
  DropBlocks(first, first + count - 1);
  WriteAt(RecordOffset(first), raw, static_cast<std::size_t>(count) * header_.recordLength, tag);
  headerDirty_ = true;
}

// The new records start where the old end mark stands and overwrite it. The count rises only after
// the writes succeed, so a failed append leaves its bytes uncounted, as a tail that TailPastCount
// can find.
void DbfTable::AppendRecords(const uint8_t* raw, int32_t count, const std::string& tag) {
  WritePending(tag);
  const std::size_t n = static_cast<std::size_t>(count) * header_.recordLength;
  DropBlocks(RecordCount() + 1, RecordCount() + count);
  const uint64_t at = RecordOffset(RecordCount() + 1);
  // A few records go out with the end-of-file mark in one write; a long run (a sorted copy's
  // segment, a packed batch) is written where it stands and the mark after it, not copied.
  constexpr std::size_t kJoinedBytes = 4096;
  // Strictly less, because the mark needs a byte of the buffer: 40 records of 100 bytes go out as
  // one write of 4001, while 41 take two writes.
  if (n < kJoinedBytes) {
    uint8_t bytes[kJoinedBytes];
    std::memcpy(bytes, raw, n);
    bytes[n] = kDbfEofMark;
    WriteAt(at, bytes, n + 1, tag);
  } else {
    const uint8_t mark = kDbfEofMark;
    WriteAt(at, raw, n, tag);
    WriteAt(at + n, &mark, 1, tag);
  }
  header_.recordCount += static_cast<uint32_t>(count);
  headerDirty_ = true;
}

void DbfTable::Truncate(int32_t count, const std::string& tag) {
  WritePending(tag);
  pool_.DropOwner(owner_);
  recentBlock_ = -1;
  // The count goes down first: should a write below fail, the header written at close still
  // leaves out the records cut off.
  header_.recordCount = static_cast<uint32_t>(count);
  header_.lastUpdate = Today();
  headerDirty_ = true;
  uint8_t eof = kDbfEofMark;
  // With a header of 97 bytes and records of 10, a cut to 2 records puts the mark at 117 and
  // leaves a file of 118 bytes. The lower count is written before the file shrinks, so the header
  // does not count records already cut off.
  WriteAt(RecordOffset(count + 1), &eof, 1, tag);
  WriteHeaderPrefix(tag);
  if (!file_->Truncate(RecordOffset(count + 1) + 1)) IoError(IoStep::kWrite, tag);
  Sync(tag);
}

// Only the first 12 bytes are written, as the field list does not change while the table is open.
// The flag is cleared after the write, so a failed one leaves the header marked for another try.
void DbfTable::WriteHeaderPrefix(const std::string& tag) {
  std::vector<uint8_t> prefix = EncodeHeaderPrefix(header_);
  WriteAt(0, prefix.data(), prefix.size(), tag);
  headerDirty_ = false;
}

void DbfTable::DeferWrites(bool on, const std::string& tag) {
  // Written out before the mode changes: if this throws, deferring stays on.
  if (!on) WritePending(tag);
  pending_.SetDeferring(on);
}

void DbfTable::WritePending(const std::string& tag) {
  if (pending_.Empty()) return;
  try {
    pending_.WriteOut([&](int64_t block, const PendingBlocks::Image& image) {
      // Blocks count from 0 and records from 1, hence the plus one for the block's first record.
      // Only the valid bytes are written, so a part-filled last block does not spill past its
      // records.
      WriteAt(RecordOffset(static_cast<int32_t>(block * recordsPerBlock_ + 1)),
              reinterpret_cast<const uint8_t*>(image.data.get()), image.valid, tag);
    });
  } catch (...) {
    // What the file holds is unknown now: the pool forgets it.
    pool_.DropOwner(owner_);
    recentBlock_ = -1;
    throw;
  }
}

void DbfTable::Sync(const std::string& tag) {
  // Deferred records are still in memory, and a flush without this step would miss them.
  WritePending(tag);
  if (!file_->Sync()) IoError(IoStep::kWrite, tag);
}

// The write methods mark the header dirty but leave its date alone, so callers use this after a
// change. Without write-through nothing reaches the disk here.
void DbfTable::Changed(const std::string& tag) {
  header_.lastUpdate = Today();
  headerDirty_ = true;
  if (Settings().writeThrough) Commit(tag);
}

void DbfTable::Commit(const std::string& tag) {
  // The records reach the disk before the header that counts them, so that even a power cut
  // between the two never leaves a count ahead of the records.
  if (!headerDirty_) return;
  Sync(tag);
  CommitHeader(tag);
}

void DbfTable::CommitHeader(const std::string& tag) {
  if (!headerDirty_) return;
  WriteHeaderPrefix(tag);
  Sync(tag);
}

bool DbfTable::HoldsRecords(int32_t count) {
  uint64_t size = 0;
  // The end of record count is where the next would start: 5 records of 10 bytes after a header of
  // 97 need 147 bytes. The end mark is not required, and an unreadable size gives false.
  return count >= 0 && file_->Size(&size) && size >= RecordOffset(count + 1);
}

// Takes the count as given, so the caller checks HoldsRecords first. The pool is emptied because a
// last block cached under the old count may lack the records now counted.
void DbfTable::CountStoredRecords(int32_t count, const std::string& tag) {
  WritePending(tag);
  pool_.DropOwner(owner_);
  recentBlock_ = -1;
  header_.recordCount = static_cast<uint32_t>(count);
  header_.lastUpdate = Today();
  WriteHeaderPrefix(tag);
  Sync(tag);
}

void DbfTable::Close(const std::string& tag) {
  // A second Close does nothing. If a write below throws, the file stays open and the destructor
  // tries the deferred records once more.
  if (!file_) return;
  WritePending(tag);
  if (headerDirty_) {
    header_.lastUpdate = Today();
    WriteHeaderPrefix(tag);
    Sync(tag);
  }
  file_.reset();
}

}  // namespace kavelo
