/*
 * Reads and writes the numbered nodes of an index file through a block cache that other stores may
 * share. A read goes from Record to BlockOf, which tries its memo, then the cache, then the file.
 * Put sends a node to the file or, while writes are deferred, into a block image, and brings a
 * cached copy of the block into line. Block pointers kept between calls count only while the
 * cache's generation is unchanged. Deferred images reach the file through WritePending, which
 * Sync, the end of deferral and the destructor call.
 */
#include "engine/index_node_store.h"

#include <algorithm>
#include <cstring>

#include "engine/engine_error.h"
#include "engine/error_codes.h"
#include "platform/cp437.h"

namespace kavelo {

namespace {

// The largest power of two of records of nodeSize bytes that fits blockBytes (at least 1).
int BlockShift(std::size_t blockBytes, int nodeSize) {
  // With nodes of 100 bytes and blocks of 16384, 128 records (12800 bytes) fit and 256 (25600
  // bytes) do not, so the shift is 7. A node larger than half a block gives shift 0, one record
  // per block.
  int shift = 0;
  while ((std::size_t{2} << shift) * static_cast<std::size_t>(nodeSize) <= blockBytes) ++shift;
  return shift;
}

// Header offsets that are reserved (11-12 and 17-20).
constexpr std::size_t kReservedHeaderBytes[] = {11, 12, 17, 18, 19, 20};

}  // namespace

void RaiseTreeDamage(const std::string& name, const std::string& detail) {
  RaiseIndexDamage("Beschädigte Indexdatei: der Baum in "_cp + name + " ist beschädigt (" + detail +
                   ").");
}

void RaiseIndexDamage(const std::string& text) {
  RaiseEngineError(kErrBadIndex, text + kReindexAdvice);
}

IndexNodeStore::IndexNodeStore(std::unique_ptr<File> file, int keyLength, uint64_t fileSize,
                               std::string name, IndexBlockCache& cache)
    : file_(std::move(file)),
      keyLength_(keyLength),
      nodeSize_(ind::NodeSize(keyLength)),
      shift_(BlockShift(cache.BlockBytes(), ind::NodeSize(keyLength))),
      recordsPerBlock_(int32_t{1} << shift_),
      records_(0),
      name_(std::move(name)),
      cache_(cache),
      owner_(cache.NewOwner()) {
  // The division leaves out an incomplete record at the end. A file shorter than one record gives
  // 0, and then Get and Put refuse every node number.
  uint64_t records = fileSize / static_cast<uint64_t>(nodeSize_);
  if (records > static_cast<uint64_t>(INT32_MAX)) {
    // Node numbers are 32 bits: the engine cannot serve a file of more records.
    RaiseEngineError(kErrNoMemory, "Zu wenig Speicher zum Öffnen der Indexdatei: "_cp + name_ +
                                       "; sie ist größer, als eine Indexdatei sein kann, und "
                                       "wohl beschädigt."_cp +
                                       kReindexAdvice);
  }
  records_ = static_cast<int32_t>(records);
}

IndexNodeStore::~IndexNodeStore() {
  // Deferred nodes not written out before go to the file as far as it takes them.
  try {
    WritePending();
  } catch (const EngineError&) {
  }
  cache_.DropOwner(owner_);
}

// The block returned may be valid only in part, so callers compare with its valid count. The
// pointer must not be kept past a change of the cache's generation.
IndexBlockCache::Block* IndexNodeStore::BlockOf(int64_t block) {
  if (memoGeneration_ != cache_.Generation()) {
    memo_.fill(Memo{});
    memoGeneration_ = cache_.Generation();
  }
  // Blocks 3 and 259 share slot 3, so the stored block number decides whether the slot answers for
  // this block.
  Memo& memo = memo_[static_cast<std::size_t>(block) % kMemos];
  if (memo.block == block) return memo.at;
  IndexBlockCache::Block* found = cache_.Find(owner_, block);
  if (found == nullptr) {
    uint64_t offset = static_cast<uint64_t>(block) * static_cast<uint64_t>(recordsPerBlock_) *
                      static_cast<uint64_t>(nodeSize_);
    std::size_t bytes =
        static_cast<std::size_t>(recordsPerBlock_) * static_cast<std::size_t>(nodeSize_);
    // The entry is made before the read so that the bytes land directly in the cache's memory. A
    // failed read has to drop it again, or the next lookup would find a block that was never
    // filled.
    found = cache_.Insert(owner_, block);
    std::size_t got = 0;
    if (!file_->ReadAt(offset, found->data, bytes, &got)) {
      int error = file_->LastError();
      cache_.Drop(owner_, block);
      RaiseIoError(error, IoStep::kRead, "Fehler beim Lesen der Indexdatei: " + name_);
    }
    // Deferred nodes are newer than the file, so a block read again has to take them from its
    // image.
    found->valid = pending_.Overlay(block, found->data, got);
    ++counters_.blockReads;
    counters_.bytesRead += static_cast<int64_t>(got);
    // Insert may have pushed out a block the memo still points to, so the memo is emptied before
    // it takes on the new generation.
    memo_.fill(Memo{});
    memoGeneration_ = cache_.Generation();
  }
  memo_[static_cast<std::size_t>(block) % kMemos] = Memo{block, found};
  return found;
}

const char* IndexNodeStore::RecordThroughCache(int32_t n) {
  if (n < 1 || n >= records_) return nullptr;
  // With 128 records per block, node 300 lies in block 2 (300 >> 7) at position 44 (300 & 127).
  // The block is also remembered for the short way in Record.
  IndexBlockCache::Block* block = BlockOf(n >> shift_);
  recentBlock_ = n >> shift_;
  recent_ = block;
  recentGeneration_ = cache_.Generation();
  std::size_t at =
      static_cast<std::size_t>(n & (recordsPerBlock_ - 1)) * static_cast<std::size_t>(nodeSize_);
  // A file that ended earlier than its size said has no record here.
  if (at + static_cast<std::size_t>(nodeSize_) > block->valid) return nullptr;
  return block->data + at;
}

namespace {

[[noreturn]] void RaiseOutside(const std::string& name, int32_t n) {
  RaiseTreeDamage(name, "Knoten " + std::to_string(n) + " außerhalb der Datei"_cp);
}

[[noreturn]] void RaiseNumber(const std::string& name, int32_t n, int32_t nodeNo) {
  RaiseTreeDamage(
      name, std::string("Knoten ") + std::to_string(n) + " mit Nummer " + std::to_string(nodeNo));
}

}  // namespace

// Peek passes on no reason, so the checks are made again here to choose the message. A record the
// file ended before is reported with number 0.
ind::NodeRef IndexNodeStore::PeekFailed(int32_t n) {
  if (n < 1 || n >= records_) RaiseOutside(name_, n);
  const char* record = Record(n);
  RaiseNumber(name_, n, record != nullptr ? ind::ReadNodeRef(record, keyLength_).nodeNo : 0);
}

const ind::Node& IndexNodeStore::Get(int32_t n) {
  if (n < 1 || n >= records_) RaiseOutside(name_, n);
  const char* record = Record(n);
  if (record == nullptr) {
    // An empty node has number 0, which never equals n here, so a missing record ends in the
    // damage error below.
    node_ = ind::Node{};
  } else {
    ind::DecodeNodeInto(record, keyLength_, node_);
  }
  if (node_.nodeNo != n) RaiseNumber(name_, n, node_.nodeNo);
  return node_;
}

void IndexNodeStore::Put(const ind::Node& node) {
  int32_t n = node.nodeNo;
  // Unlike in Get, n may equal records_: that appends a node. records_ grows only after the file
  // or an image has taken it, so appended numbers leave no gap.
  if (n < 1 || n > records_) RaiseOutside(name_, n);
  char bytes[ind::NodeSize(ind::kMaxKeyLength)];
  ind::EncodeNodeInto(node, keyLength_, bytes);
  auto size = static_cast<std::size_t>(nodeSize_);
  int64_t block = n >> shift_;
  std::size_t at = static_cast<std::size_t>(n & (recordsPerBlock_ - 1)) * size;
  if (pending_.Deferring()) {
    PendingBlocks::Image* image = pending_.Find(block);
    // The first deferred write to a block starts its image from the block's present content, so
    // that the neighbouring nodes go back to the file unchanged.
    if (image == nullptr) {
      const IndexBlockCache::Block* read = BlockOf(block);
      image = &pending_.Add(block, static_cast<std::size_t>(recordsPerBlock_) * size, read->data,
                            read->valid);
    }
    // A node past the block's end (a file shorter than its records) goes straight out.
    if (at <= image->valid) {
      std::memcpy(image->data.get() + at, bytes, size);
      // A node put exactly at the end of the valid bytes lengthens the image: with 100-byte nodes,
      // a write at 300 moves the end from 300 to 400. A rewritten node leaves it alone.
      if (at == image->valid) image->valid += size;
      ++counters_.nodeWrites;
      if (n == records_) ++records_;
      // Reads look in the cache first, so its copy must show the new node. If the node lies beyond
      // the copy's valid bytes, the block is dropped and the next read joins file and image.
      if (IndexBlockCache::Block* cached = cache_.Find(owner_, block)) {
        if (at + size <= cached->valid) {
          std::memcpy(cached->data + at, bytes, size);
        } else {
          cache_.Drop(owner_, block);
        }
      }
      if (pending_.Full()) WritePending();
      return;
    }
  }
  ++counters_.fileWrites;
  if (!file_->WriteAt(static_cast<uint64_t>(n) * static_cast<uint64_t>(nodeSize_), bytes, size)) {
    // The error is fetched before the cache is touched, so that the message gives the reason of
    // this write.
    int error = file_->LastError();
    cache_.Drop(owner_, block);  // the record on disk is unknown now
    RaiseIoError(error, IoStep::kWrite, "Fehler beim Schreiben der Indexdatei: " + name_);
  }
  ++counters_.nodeWrites;
  if (n == records_) ++records_;
  if (IndexBlockCache::Block* cached = cache_.Find(owner_, block)) {
    // A node inside the valid bytes replaces the old one and a node right behind them extends the
    // block. One further on would leave a gap of unread bytes, so the block is dropped.
    if (at + size <= cached->valid) {
      std::memcpy(cached->data + at, bytes, size);
    } else if (at == cached->valid) {
      std::memcpy(cached->data + at, bytes, size);
      cached->valid += size;
    } else {
      cache_.Drop(owner_, block);
    }
  }
}

void IndexNodeStore::WriteHeader(const ind::Header& header, const std::string& record0) {
  std::string bytes = ind::EncodeHeader(header);
  // Reserved bytes and filler keep what the file held.
  for (std::size_t at : kReservedHeaderBytes) {
    if (at < record0.size()) bytes[at] = record0[at];
  }
  for (std::size_t at = ind::kHeaderBytes; at < bytes.size() && at < record0.size(); ++at) {
    bytes[at] = record0[at];
  }
  if (!file_->WriteAt(0, bytes.data(), bytes.size())) {
    RaiseIoError(file_->LastError(), IoStep::kWrite,
                 "Fehler beim Schreiben der Indexdatei: " + name_);
  }
  if (IndexBlockCache::Block* cached = cache_.Find(owner_, 0)) {
    std::size_t n = bytes.size() < cached->valid ? bytes.size() : cached->valid;
    std::memcpy(cached->data, bytes.data(), n);
  }
  // An image of block 0 begins with the header record too. Without this copy, writing the image
  // out later would put the old header back.
  if (PendingBlocks::Image* image = pending_.Find(0)) {
    std::memcpy(image->data.get(), bytes.data(), std::min(bytes.size(), image->valid));
  }
}

void IndexNodeStore::DeferWrites(bool on) {
  // Written out before the switch: if this raises an error, deferral stays on.
  if (!on) WritePending();
  pending_.SetDeferring(on);
}

void IndexNodeStore::WritePending() {
  if (pending_.Empty()) return;
  const uint64_t blockBytes =
      static_cast<uint64_t>(recordsPerBlock_) * static_cast<uint64_t>(nodeSize_);
  try {
    pending_.WriteOut([&](int64_t block, const PendingBlocks::Image& image) {
      ++counters_.fileWrites;
      // Only the valid bytes go out, so a partly filled last block does not lengthen the file with
      // unused space.
      if (!file_->WriteAt(static_cast<uint64_t>(block) * blockBytes, image.data.get(),
                          image.valid)) {
        // The system's reason goes with it, as for a node written at once ("der
        // Datenträger ist voll; ..."), so that the caller can say what to do.
        RaiseIoError(file_->LastError(), IoStep::kWrite,
                     "Fehler beim Schreiben der Indexdatei: " + name_);
      }
    });
  } catch (...) {
    // What the file holds is unknown now: the cache forgets it.
    cache_.DropOwner(owner_);
    memo_.fill(Memo{});
    // No node lies in block -1, so the next Record has to go through the cache.
    recentBlock_ = -1;
    throw;
  }
}

void IndexNodeStore::Sync() {
  WritePending();
  if (!file_->Sync()) {
    RaiseIoError(file_->LastError(), IoStep::kWrite,
                 "Fehler beim Schreiben der Indexdatei: " + name_);
  }
}

}  // namespace kavelo
