#pragma once
// The hand-over of key pairs from the thread that reads a table to the thread that builds one
// of its index files: blocks of pairs (each the key followed by the record number as an
// int32) in a queue of a fixed depth, so that the memory in flight stays bounded. Emptied
// blocks go back to the reader to be filled again.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

namespace kavelo {

class PairBlockQueue {
 public:
  using Block = std::vector<char>;

  explicit PairBlockQueue(std::size_t depth) : depth_(depth) {}
  PairBlockQueue(const PairBlockQueue&) = delete;
  PairBlockQueue& operator=(const PairBlockQueue&) = delete;

  // Reader: hands block over, waiting while depth blocks wait already; block is then an
  // emptied one (or empty). False, with nothing handed over, once the builder has stopped.
  bool Push(Block& block);
  // Reader: no more blocks follow (finished true) or the build is given up (finished false).
  void Close(bool finished);

  // Builder: the next block into block (the one given back is reused); false when none is
  // left: then Finished() says whether the reader handed over every pair.
  bool Pop(Block& block);
  bool Finished();
  // Builder: takes no more blocks (after a failure); a waiting Push returns false.
  void Stop();

 private:
  std::size_t depth_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Block> full_;
  std::vector<Block> empty_;
  bool closed_ = false;
  bool finished_ = false;
  bool stopped_ = false;
};

}  // namespace kavelo
