/*
 * Passes blocks between two threads under one mutex and one condition variable, on which a full
 * queue holds up Push and an empty one holds up Pop. Storage circulates: Pop gives back the block
 * used last, and Push picks it up for refilling.
 */
#include "engine/pair_block_queue.h"

#include <utility>

namespace kavelo {

bool PairBlockQueue::Push(Block& block) {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return stopped_ || full_.size() < depth_; });
  if (stopped_) return false;
  full_.push_back(std::move(block));
  block.clear();
  if (!empty_.empty()) {
    block = std::move(empty_.back());
    empty_.pop_back();
  }
  changed_.notify_all();
  return true;
}

void PairBlockQueue::Close(bool finished) {
  const std::lock_guard<std::mutex> lock(mutex_);
  closed_ = true;
  finished_ = finished;
  if (!finished) full_.clear();
  changed_.notify_all();
}

bool PairBlockQueue::Pop(Block& block) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (block.capacity() > 0) {
    block.clear();
    empty_.push_back(std::move(block));
    block = Block();
  }
  changed_.wait(lock, [this] { return closed_ || !full_.empty(); });
  // Blocks queued before Close(true) are still handed out, since a closed queue returns false only
  // once it is drained.
  if (full_.empty()) return false;
  block = std::move(full_.front());
  full_.pop_front();
  changed_.notify_all();
  return true;
}

bool PairBlockQueue::Finished() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return finished_;
}

void PairBlockQueue::Stop() {
  const std::lock_guard<std::mutex> lock(mutex_);
  stopped_ = true;
  full_.clear();
  changed_.notify_all();
}

}  // namespace kavelo
