/*
 * Two queues of pointers under one mutex carry the buffers round, from free to full and back,
 * while the buffers themselves stay in buffers_.
 */
#include "tools/kavelo-db/hand_over.h"

namespace kavelo {

HandOver::HandOver(std::size_t count, std::size_t bytes) : bytes_(bytes), buffers_(count) {
  for (Buffer& buffer : buffers_) {
    buffer.data = std::make_unique<char[]>(bytes);
    // The vector has its final size by now, so these pointers stay valid.
    free_.push_back(&buffer);
  }
}

HandOver::Buffer* HandOver::Take(std::deque<Buffer*>& from) {
  std::unique_lock<std::mutex> lock(mutex_);
  // stopped_ wins over a filled queue: full buffers still waiting at Stop are not delivered.
  changed_.wait(lock, [&] { return stopped_ || !from.empty(); });
  if (stopped_) return nullptr;
  Buffer* buffer = from.front();
  from.pop_front();
  return buffer;
}

void HandOver::Put(std::deque<Buffer*>& to, Buffer* buffer) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    to.push_back(buffer);
  }
  // Both sides wait on this one condition, so waking a single thread could pick the wrong one.
  changed_.notify_all();
}

HandOver::Buffer* HandOver::TakeFree() {
  Buffer* buffer = Take(free_);
  if (buffer != nullptr) {
    buffer->used = 0;
    buffer->last = false;
  }
  return buffer;
}

void HandOver::HandFull(Buffer* buffer) {
  Put(full_, buffer);
}

HandOver::Buffer* HandOver::TakeFull() {
  return Take(full_);
}

void HandOver::GiveBack(Buffer* buffer) {
  Put(free_, buffer);
}

void HandOver::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
  }
  changed_.notify_all();
}

}  // namespace kavelo
