#pragma once
// The nodes of one open IND file (layout in engine/ind_format.h), read in blocks through the
// process's bounded IndexBlockCache (engine/index_block_cache.h says why a block cache).
//
// Opening costs the same for any file: nothing is read or sized per record; a node is read
// when a walk reaches it, with the block around it. A write goes to the file at once and then
// into the cached block, if it is cached, so the bytes on disk are exactly those the upkeep
// writes; only while DeferWrites is on (a run of many writes, such as making room) are the
// rewritten nodes held in whole-block images and written a block at a time.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ind_format.h"
#include "engine/index_block_cache.h"
#include "engine/pending_blocks.h"
#include "platform/file_system.h"

namespace kavelo {

// What a store has done since it was made.
struct IndexStoreCounters {
  int64_t blockReads = 0;  // blocks read from the file
  int64_t bytesRead = 0;
  int64_t nodeWrites = 0;
  int64_t fileWrites = 0;  // writes of nodes or blocks to the file
};

class IndexNodeStore {
 public:
  // file is open for reading (and writing, for Put and WriteHeader); fileSize its size in
  // bytes; name the index file's name for messages. A file of more records than node numbers
  // reach is error 217.
  IndexNodeStore(std::unique_ptr<File> file, int keyLength, uint64_t fileSize, std::string name,
                 IndexBlockCache& cache = IndexBlockCache::Shared());
  IndexNodeStore(const IndexNodeStore&) = delete;
  IndexNodeStore& operator=(const IndexNodeStore&) = delete;
  ~IndexNodeStore();

  // Number of whole records in the file, the header included: the number a new node appended
  // to the file gets.
  int32_t RecordsInFile() const { return records_; }

  // Node n (1 <= n). A node past the end of the file or one whose NodeNo is not n is a
  // damaged tree (error 254); a failed read is the I/O error. The reference stays valid
  // until the next Get or Put.
  const ind::Node& Get(int32_t n);
  // Node n read in place, with the checks of Get; valid until the next Get, Peek, Record or
  // Put.
  ind::NodeRef Peek(int32_t n) {
    const char* record = Record(n);
    if (record != nullptr) {
      ind::NodeRef ref = ind::ReadNodeRef(record, keyLength_);
      if (ref.nodeNo == n) return ref;
    }
    return PeekFailed(n);
  }
  // The record of node n as the file holds it (NodeSize bytes), or null when n lies outside
  // the file or the file ended before it. Valid until the next Get, Record or Put.
  const char* Record(int32_t n) {
    // The block used last, while the cache has not changed since: a walk along a list stays
    // in one block for hundreds of nodes.
    if ((n >> shift_) == recentBlock_ && n >= 1 && n < records_ &&
        recentGeneration_ == cache_.Generation()) {
      std::size_t at = static_cast<std::size_t>(n & (recordsPerBlock_ - 1)) *
                       static_cast<std::size_t>(nodeSize_);
      if (at + static_cast<std::size_t>(nodeSize_) <= recent_->valid) return recent_->data + at;
    }
    return RecordThroughCache(n);
  }

  // Writes node.nodeNo (1 .. RecordsInFile()) to the file; failure is the I/O error.
  void Put(const ind::Node& node);

  // Writes record 0: the header fields, and the reserved bytes and filler of record0 (the
  // record as read at open). Failure is the I/O error.
  void WriteHeader(const ind::Header& header, const std::string& record0);

  // Forces the written records to the device (the deferred ones written first); failure is
  // the I/O error.
  void Sync();

  // While on, Put writes into block images (engine/pending_blocks.h) that reach the file when
  // WritePending or Sync writes them out, each block in one write; reads see them. Turning it
  // off writes them out.
  void DeferWrites(bool on);
  void WritePending();

  const IndexStoreCounters& Counters() const { return counters_; }
  int32_t RecordsPerBlock() const { return recordsPerBlock_; }

 private:
  IndexBlockCache::Block* BlockOf(int64_t block);
  const char* RecordThroughCache(int32_t n);
  // Raises the damage Peek found at node n.
  [[noreturn]] ind::NodeRef PeekFailed(int32_t n);

  std::unique_ptr<File> file_;
  int keyLength_;
  int nodeSize_;
  int shift_;  // a block holds 1 << shift_ records: the most that fit, rounded down to a power
               // of two, so that finding a record's block is a shift
  int32_t recordsPerBlock_;
  int32_t records_;
  std::string name_;
  IndexBlockCache& cache_;
  uint32_t owner_;
  // The blocks used lately, direct-mapped by block number, while the cache's generation says
  // each is still the block it was.
  struct Memo {
    int64_t block = -1;
    IndexBlockCache::Block* at = nullptr;
  };
  static constexpr std::size_t kMemos = 256;
  std::array<Memo, kMemos> memo_{};
  uint64_t memoGeneration_ = 0;
  int64_t recentBlock_ = -1;
  IndexBlockCache::Block* recent_ = nullptr;
  uint64_t recentGeneration_ = 0;
  ind::Node node_;  // the node Get hands out
  // Blocks of 16 KB: 1 MB of nodes at most wait for their write.
  static constexpr std::size_t kMaxPendingBlocks = 64;
  PendingBlocks pending_{kMaxPendingBlocks};
  IndexStoreCounters counters_;
};

// Raises error 222 (kErrBadIndex) for a damaged tree in the index file name, with
// kReindexAdvice; detail says what was found.
[[noreturn]] void RaiseTreeDamage(const std::string& name, const std::string& detail);

// The way out of a damaged or unusable index file, said after its message: the index files
// are built afresh from the tables.
inline constexpr char kReindexAdvice[] =
    "\r\nAbhilfe: Kavelo beenden und die Indexdateien mit kavelo-db reindex ORDNER neu "
    "aufbauen; die Tabellen bleiben dabei, wie sie sind.";

// The engine error kErrBadIndex of an index file whose content is damaged: text (naming the
// file) and kReindexAdvice.
[[noreturn]] void RaiseIndexDamage(const std::string& text);

}  // namespace kavelo
