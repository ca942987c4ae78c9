#pragma once
// One open dBASE III table file (layout in dbf_format.h): its header, its raw records and
// their writing. Every failure is an engine error with the operation's name as tag.
//
// Crash safety: a new record and the end-of-file mark are written before the header's
// record count, so the count on disk is never ahead of the records on disk.
//
// Records are read in blocks of whole records through the process's table block pool
// (IndexBlockCache::ForTables()), so that a walk in the order of an index, which jumps about
// the file, reads each block once while the pool holds it. A write goes to the file at once
// and then into the cached block, so the pool holds what the file holds; only while
// DeferWrites is on are rewritten records held in whole-block images (which reads see) and
// written a block at a time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/dbf_format.h"
#include "engine/error_codes.h"
#include "engine/index_block_cache.h"
#include "engine/pending_blocks.h"
#include "platform/file_system.h"

namespace kavelo {

// The message of a table whose header counts another number of records than its file's
// length gives (counted, byLength): both counts and the way out, kavelo-db recover.
std::string CountDamageText(const std::string& path, int64_t counted, int64_t byLength,
                            const std::string& tag);

class DbfTable {
 public:
  DbfTable(const DbfTable&) = delete;
  DbfTable& operator=(const DbfTable&) = delete;
  ~DbfTable();

  // Opens and checks the table at path: header, field list, record length and that every
  // counted record is in the file (error kErrBadTable with the reason; a count beyond the file
  // names both counts and the recovery), or the I/O error. With shortFile a count beyond the
  // file is let through for the recovery, which counts what the file holds: every record read
  // is then one the file holds whole (WholeRecordsInFile()).
  static std::unique_ptr<DbfTable> Open(const std::string& path, const std::string& tag,
                                        bool shortFile = false);
  // The whole records the file's length holds past the header.
  int32_t WholeRecordsInFile();

  // What the file holds past the records its header counts.
  struct Tail {
    enum class Kind {
      kNone,           // nothing, or the end-of-file mark alone
      kPartialRecord,  // less than one record: an append that was cut while it was written
      kPastCount,      // a whole record or more (or bytes that are none) past the count
    };
    Kind kind = Kind::kNone;
    uint64_t bytes = 0;  // bytes past the counted records, an end mark included
    // Whole records past the count, in a row from the first, that begin with a deletion mark
    // (" " or "*") as every record does: what a recovery counts.
    int32_t records = 0;
    // The count the file's length gives: the header's count and every whole record's length
    // past it.
    int32_t byLength = 0;
  };
  // Reads what lies past the counted records (only when more than an end mark does).
  Tail TailPastCount(const std::string& tag);
  // Cuts the file back to the counted records and the end mark: for an append the engine
  // knows was never finished (nothing counted is touched). I/O failures are engine errors.
  void DropTail(const std::string& tag);
  // Creates (or replaces) the table at path with these fields and no records.
  static void Create(const std::string& path, const std::vector<DbfField>& fields, uint8_t codePage,
                     const std::string& tag);

  const DbfHeader& Header() const { return header_; }
  const std::string& Path() const { return path_; }
  int32_t RecordCount() const { return static_cast<int32_t>(header_.recordCount); }
  std::size_t RecordLength() const { return header_.recordLength; }

  // Raw record n (1..RecordCount()) into raw (RecordLength() bytes), through the pool.
  void ReadRecord(int32_t n, uint8_t* raw, const std::string& tag);
  // Reads up to count raw records starting at first into out, from the file; returns how
  // many were read.
  int32_t ReadRecords(int32_t first, int32_t count, uint8_t* out, const std::string& tag);
  // Rewrites record n (1..RecordCount()).
  void WriteRecord(int32_t n, const uint8_t* raw, const std::string& tag);
  // Rewrites count records starting at first.
  void WriteRecords(int32_t first, int32_t count, const uint8_t* raw, const std::string& tag);
  // Appends count records (the record, then the end-of-file mark, then the count in the
  // header when writes go through at once).
  void AppendRecords(const uint8_t* raw, int32_t count, const std::string& tag);
  // Flushes the file to the device.
  void Sync(const std::string& tag);
  // Makes every change durable: the records are flushed, then the header is written and
  // flushed; nothing when the header is current on disk (no change since).
  void Commit(const std::string& tag);
  // The second half of Commit, for a caller that has flushed the records itself: the header
  // is written and flushed when it is not current on disk.
  void CommitHeader(const std::string& tag);
  // True when the file holds count whole records (stored, whether counted or not).
  bool HoldsRecords(int32_t count);
  // Counts records up to count that are on the disk past the header's count (a committed
  // write group's appends, engine/commit_file.h): the header is written and flushed.
  void CountStoredRecords(int32_t count, const std::string& tag);
  // Cuts the table to its first count records (end-of-file mark, header, file size).
  void Truncate(int32_t count, const std::string& tag);

  // While on, rewritten records go into block images (engine/pending_blocks.h) and reach the
  // file when WritePending, Sync, Commit, Close, an append or a cut writes them out, each
  // block in one write; reads see them. Turning it off writes them out.
  void DeferWrites(bool on, const std::string& tag);
  // Writes every deferred block to the file (not flushed).
  void WritePending(const std::string& tag);

  // Notes a change: today's date as the date of last update; with write-through the records
  // are flushed, then the header is rewritten and flushed at once, else it is written when
  // the table is closed.
  void Changed(const std::string& tag);
  // Writes the header if it is not current on disk and closes the file.
  void Close(const std::string& tag);

 private:
  DbfTable(std::string path, std::unique_ptr<File> file, DbfHeader header);
  void WriteHeaderPrefix(const std::string& tag);
  void WriteAt(uint64_t offset, const uint8_t* data, std::size_t n, const std::string& tag);
  uint64_t RecordOffset(int32_t n) const;
  [[noreturn]] void IoError(IoStep step, const std::string& tag) const;
  // The cached block of record n (read when missing) holding it whole; its bytes start with
  // the block's first record.
  const uint8_t* BlockHolding(int32_t n, const std::string& tag);
  int64_t BlockOf(int32_t n) const { return (n - 1) / recordsPerBlock_; }
  // Where record n starts in the bytes of its block.
  std::size_t OffsetInBlock(int32_t n) const {
    return static_cast<std::size_t>(n - 1 - BlockOf(n) * recordsPerBlock_) * header_.recordLength;
  }
  // Forgets the cached blocks of records first..last.
  void DropBlocks(int32_t first, int32_t last);

  std::string path_;
  std::unique_ptr<File> file_;
  DbfHeader header_;
  bool headerDirty_ = false;
  IndexBlockCache& pool_ = IndexBlockCache::ForTables();
  uint32_t owner_ = pool_.NewOwner();
  int32_t recordsPerBlock_ = 1;
  // Blocks of 32 KB: 2 MB of records at most wait for their write.
  static constexpr std::size_t kMaxPendingBlocks = 64;
  PendingBlocks pending_{kMaxPendingBlocks};
  // The block used last, while the pool has not changed since: a walk in record order stays
  // in one block for hundreds of records.
  int64_t recentBlock_ = -1;
  const IndexBlockCache::Block* recent_ = nullptr;
  uint64_t recentGeneration_ = 0;
};

}  // namespace kavelo
