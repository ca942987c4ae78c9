/*
 * Keeps blocks in numbered slots, found through a map keyed by owner and block number and linked
 * by slot number into a recency list. Find and Insert bring a slot to the front, and a full pool
 * gives up the tail. Released slots wait in free_, usually with their memory, and a raised
 * generation_ tells holders to look their pointers up again.
 */
#include "engine/index_block_cache.h"

#include "engine/engine_state.h"

namespace kavelo {

IndexBlockCache& IndexBlockCache::Shared() {
  return *EngineGlobals().blockCache;
}

IndexBlockCache& IndexBlockCache::ForTables() {
  return *EngineGlobals().tableBlocks;
}

IndexBlockCache::IndexBlockCache() {
  slots_.reserve(capacity_);
}

void IndexBlockCache::Configure(std::size_t bytes, std::size_t blockBytes) {
  blockBytes_ = blockBytes < kMinBlockBytes ? kMinBlockBytes : blockBytes;
  capacity_ = bytes / blockBytes_ > 0 ? bytes / blockBytes_ : 1;
  slots_.clear();
  slots_.shrink_to_fit();
  slots_.reserve(capacity_);  // Block pointers stay where they are
  free_.clear();
  index_.clear();
  used_ = 0;
  allocated_ = 0;
  head_ = tail_ = kNone;
  ++generation_;
}

void IndexBlockCache::Resize(std::size_t bytes) {
  capacity_ = bytes / blockBytes_ > 0 ? bytes / blockBytes_ : 1;
  while (used_ > capacity_) Release(tail_);
  // Slots that were already free before the call may still hold memory and count in allocated_, so
  // they are trimmed here; Release has dealt with the others.
  for (uint32_t s : free_) TrimMemory(s);
  // The slots may move: the new generation tells every holder of a Block* to find it again.
  if (slots_.capacity() < capacity_) slots_.reserve(capacity_);
  ++generation_;
}

void IndexBlockCache::TrimMemory(uint32_t s) {
  if (allocated_ > capacity_ && slots_[s].memory) {
    slots_[s].memory.reset();
    --allocated_;
  }
}

void IndexBlockCache::Unlink(uint32_t s) {
  Slot& slot = slots_[s];
  if (slot.prev != kNone) {
    slots_[slot.prev].next = slot.next;
  } else {
    head_ = slot.next;
  }
  if (slot.next != kNone) {
    slots_[slot.next].prev = slot.prev;
  } else {
    tail_ = slot.prev;
  }
}

void IndexBlockCache::PushFront(uint32_t s) {
  Slot& slot = slots_[s];
  slot.prev = kNone;
  slot.next = head_;
  if (head_ != kNone) slots_[head_].prev = s;
  head_ = s;
  if (tail_ == kNone) tail_ = s;
}

void IndexBlockCache::Release(uint32_t s) {
  Unlink(s);
  index_.erase(slots_[s].key);
  slots_[s].used = false;
  free_.push_back(s);
  --used_;
  TrimMemory(s);
  ++generation_;
}

IndexBlockCache::Block* IndexBlockCache::Find(uint32_t owner, int64_t block) {
  auto it = index_.find(Key(owner, block));
  if (it == index_.end()) return nullptr;
  uint32_t s = it->second;
  if (head_ != s) {
    Unlink(s);
    PushFront(s);
  }
  return &slots_[s].block;
}

IndexBlockCache::Block* IndexBlockCache::Insert(uint32_t owner, int64_t block) {
  uint64_t key = Key(owner, block);
  // Releasing an older block of the same key keeps one slot per key. Its slot is then last in
  // free_ and is taken again below.
  if (auto it = index_.find(key); it != index_.end()) Release(it->second);
  uint32_t s = 0;
  if (used_ >= capacity_) {
    s = tail_;
    Release(s);
    // Release has just put s at the end of free_, so this removes exactly that slot.
    free_.pop_back();
  } else if (!free_.empty()) {
    s = free_.back();
    free_.pop_back();
  } else {
    s = static_cast<uint32_t>(slots_.size());
    // With free_ empty, slots_ holds just the used_ slots, fewer than capacity_, so it grows
    // within its reserve and no Block pointer moves.
    slots_.emplace_back();
  }
  Slot& slot = slots_[s];
  if (!slot.memory) {
    slot.memory = std::make_unique_for_overwrite<char[]>(blockBytes_);
    ++allocated_;
  }
  ++used_;
  slot.key = key;
  slot.used = true;
  slot.block = Block{slot.memory.get(), 0};
  index_.emplace(key, s);
  PushFront(s);
  ++generation_;
  return &slot.block;
}

void IndexBlockCache::Drop(uint32_t owner, int64_t block) {
  if (auto it = index_.find(Key(owner, block)); it != index_.end()) Release(it->second);
}

void IndexBlockCache::DropOwner(uint32_t owner) {
  for (uint32_t s = 0; s < slots_.size(); ++s) {
    // The owner sits above bit 40: owner 3 with block 5 is stored as 3 << 40 | 5, and the shift
    // gives 3 back.
    if (slots_[s].used && slots_[s].key >> 40 == owner) Release(s);
  }
}

}  // namespace kavelo
