#pragma once
// HandOver: a fixed set of buffers passed from one thread to another and back, for a pipeline
// whose memory is its buffers whatever it carries. The producer takes a free buffer, fills it
// and hands it over; the consumer takes the full ones in the order they were handed over and
// gives each back once it is done with it. The last buffer of the stream is marked as such.
// Stop ends the passing for good on both sides (a side that failed stops the other): every
// wait then returns null at once.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace kavelo {

class HandOver {
 public:
  struct Buffer {
    std::unique_ptr<char[]> data;
    std::size_t used = 0;
    bool last = false;  // nothing follows it
  };

  // count buffers of bytes each.
  HandOver(std::size_t count, std::size_t bytes);
  HandOver(const HandOver&) = delete;
  HandOver& operator=(const HandOver&) = delete;

  std::size_t Bytes() const { return bytes_; }

  // A free buffer, empty (waits for one); null once stopped.
  Buffer* TakeFree();
  // Hands buffer, filled, to the consumer.
  void HandFull(Buffer* buffer);
  // The next full buffer (waits for it); null once stopped.
  Buffer* TakeFull();
  // Gives buffer back to the producer.
  void GiveBack(Buffer* buffer);
  void Stop();

 private:
  Buffer* Take(std::deque<Buffer*>& from);
  void Put(std::deque<Buffer*>& to, Buffer* buffer);

  std::size_t bytes_;
  std::vector<Buffer> buffers_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Buffer*> free_;
  std::deque<Buffer*> full_;
  bool stopped_ = false;
};

}  // namespace kavelo
