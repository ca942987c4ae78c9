#pragma once
// IndexBlockCache: a pool of file blocks, bounded in bytes, the least recently used block
// leaving first. The process has two: the one of the index file blocks, shared by every open
// IND file (Shared()), and the one of the table records, shared by every open table
// (ForTables()), so that a walk that reads its records never pushes its index's blocks out.
//
// Why a block cache and not a memory map or a mirror of the file: the memory then follows the
// work done, not the size of the files (a walk keeps the blocks it passes, the rest of a file
// costs nothing), every read and write still goes through the File interface (so the fault
// file system of the tests sees them), and a file of any size, sparse or truncated, costs the
// same to open. A block holds whole node records; a tree grown in ascending order (a list as
// deep as it is long) has its nodes one after the other in the file, so its walk reads one
// block per few hundred nodes, and while the list fits the pool not even that.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace kavelo {

class IndexBlockCache {
 public:
  // The bytes one block holds unless a test changes it (whole records only are used).
  static constexpr std::size_t kDefaultBlockBytes = 16 * 1024;
  // The least a block holds: one node of the longest key.
  static constexpr std::size_t kMinBlockBytes = 121;
  // The pool's size unless a test changes it: 256 blocks.
  static constexpr std::size_t kDefaultBytes = 4 * 1024 * 1024;

  // The process's pools (in EngineGlobals(); ResetProgramState() makes them afresh).
  static IndexBlockCache& Shared();
  static IndexBlockCache& ForTables();
  // The table pool's size and block size: a catalogue's CD table of 100,000 CDs fits, so that
  // a walk in title or performer order reads each block once.
  static constexpr std::size_t kTableBytes = 16 * 1024 * 1024;
  static constexpr std::size_t kTableBlockBytes = 32 * 1024;

  IndexBlockCache();
  IndexBlockCache(const IndexBlockCache&) = delete;
  IndexBlockCache& operator=(const IndexBlockCache&) = delete;

  // Sets the pool's size in bytes (at least one block) and the bytes of a block (at least
  // kMinBlockBytes), and empties it; only while no index file is open. Memory of blocks no
  // longer in use is released.
  void Configure(std::size_t bytes, std::size_t blockBytes = kDefaultBlockBytes);
  std::size_t BlockBytes() const { return blockBytes_; }
  // The pool's size in bytes (at least one block).
  std::size_t Bytes() const { return capacity_ * blockBytes_; }
  // Sets the pool's size in bytes (at least one block) while files are open: blocks beyond it
  // leave, the least recently used first, and their memory is released. A larger size lets
  // the pool grow again as blocks are read.
  void Resize(std::size_t bytes);
  // The blocks of memory the pool holds, in use or kept for the next block.
  std::size_t BlocksAllocated() const { return allocated_; }

  // A number for a new owner (one per open file); its blocks are told apart by it.
  uint32_t NewOwner() { return ++lastOwner_; }
  // Forgets every block of owner.
  void DropOwner(uint32_t owner);

  struct Block {
    char* data = nullptr;
    std::size_t valid = 0;  // bytes of data that hold what the file holds
  };
  // The cached block of owner, marked as the most recently used; null when not cached.
  Block* Find(uint32_t owner, int64_t block);
  // A block for owner, marked as the most recently used, whose data the caller fills; the
  // least recently used block leaves when the pool is full. Its valid bytes start at 0.
  Block* Insert(uint32_t owner, int64_t block);
  // Forgets one block.
  void Drop(uint32_t owner, int64_t block);
  // Changes whenever a block is inserted or leaves: a Block* found while it had a value
  // still holds the same block while it keeps that value.
  uint64_t Generation() const { return generation_; }

 private:
  struct Slot {
    uint64_t key = 0;
    bool used = false;
    uint32_t prev = 0, next = 0;  // the recency list: head_ is the most recent
    Block block;
    std::unique_ptr<char[]> memory;
  };
  static uint64_t Key(uint32_t owner, int64_t block) {
    return static_cast<uint64_t>(owner) << 40 | static_cast<uint64_t>(block);
  }
  void Unlink(uint32_t s);
  void PushFront(uint32_t s);
  void Release(uint32_t s);
  // Frees the memory of slot s (not in use) while more slots hold memory than the pool holds
  // blocks.
  void TrimMemory(uint32_t s);

  static constexpr uint32_t kNone = UINT32_MAX;
  std::size_t blockBytes_ = kDefaultBlockBytes;
  std::size_t capacity_ = kDefaultBytes / kDefaultBlockBytes;
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  std::size_t used_ = 0;       // slots holding a block
  std::size_t allocated_ = 0;  // slots holding memory for a block
  std::unordered_map<uint64_t, uint32_t> index_;
  uint32_t head_ = kNone, tail_ = kNone;
  uint32_t lastOwner_ = 0;
  uint64_t generation_ = 0;
};

}  // namespace kavelo
