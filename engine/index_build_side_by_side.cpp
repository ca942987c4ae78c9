#include "engine/index_build_side_by_side.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/build_errors.h"
#include "engine/index_file_build.h"
#include "engine/pair_block_queue.h"
#include "engine/read_progress.h"
#include "platform/file_system.h"

namespace kavelo {

namespace {

// The bytes of one block of pairs, and how many blocks wait for a build at most: with the
// block being filled and the one being taken apart, each file has four blocks in flight.
constexpr std::size_t kBlockBytes = 64 * 1024;
constexpr std::size_t kQueueDepth = 2;
// How often this thread reports the builds' steps while it waits for them.
constexpr std::chrono::milliseconds kReportEvery{20};
// Records read between two reports of the builds' steps during the read.
constexpr int32_t kReportRecords = 4096;

void Call(const std::function<void()>& f) {
  if (f) f();
}

// The engine error of a build that ran out of memory.
std::exception_ptr NoMemoryFailure(const IndexName& name) {
  try {
    RaiseBuildMemoryError(name.path);
  } catch (...) {
    return std::current_exception();
  }
}

// Where the threads say that they are done.
struct Finishing {
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t done = 0;
};

// One file's build and its thread.
struct Lane {
  explicit Lane(Finishing& finishing) : finishing(finishing), queue(kQueueDepth) {}

  Finishing& finishing;
  PairBlockQueue queue;
  // Set by the reading thread before it hands over the first block.
  IndexFileBuild* build = nullptr;
  std::size_t pairSize = 0;
  // The steps the build made, which the reading thread reports (Report).
  std::atomic<int64_t> activity{0};
  std::atomic<int64_t> nodes{0};
  int64_t activityReported = 0;
  int64_t nodesReported = 0;
  // The build's own failure (read once the thread is joined), and the one of the reader.
  std::exception_ptr failure;
  std::exception_ptr readFailure;
  // The reading thread still hands over keys.
  bool feeding = false;
  // The block being filled: blockBytes long, filled up to filled.
  PairBlockQueue::Block block;
  std::size_t blockBytes = 0;
  std::size_t filled = 0;
  KeyText room;
  std::thread thread;
};

// A lane's count of steps, published to the reading thread every few hundred steps: a locked
// increment per node would cost more than making the node.
class StepCount {
 public:
  explicit StepCount(std::atomic<int64_t>& shared) : shared_(shared) {}
  void Step() {
    if (++count_ % kPublishEvery == 0) Publish();
  }
  void Publish() { shared_.store(count_, std::memory_order_relaxed); }

 private:
  static constexpr int64_t kPublishEvery = 256;
  std::atomic<int64_t>& shared_;
  int64_t count_ = 0;
};

// The thread of a lane: takes the pairs block by block, then sorts and writes the file once
// every pair is in.
void RunLane(Lane& lane) {
  try {
    PairBlockQueue::Block block;
    while (lane.queue.Pop(block)) {
      const std::size_t keyLength = lane.pairSize - sizeof(int32_t);
      for (std::size_t at = 0; at < block.size(); at += lane.pairSize) {
        int32_t recNo;
        std::memcpy(&recNo, block.data() + at + keyLength, sizeof recNo);
        lane.build->Add(recNo, block.data() + at);
      }
    }
    if (lane.queue.Finished()) {
      StepCount activity(lane.activity);
      StepCount nodes(lane.nodes);
      FinishSteps steps;
      steps.activity = [&activity] { activity.Step(); };
      steps.node = [&nodes] { nodes.Step(); };
      lane.build->Finish(steps);
      activity.Publish();
      nodes.Publish();
    }
  } catch (const std::bad_alloc&) {
    lane.failure = lane.build ? NoMemoryFailure(lane.build->Name()) : std::current_exception();
  } catch (...) {
    lane.failure = std::current_exception();
  }
  if (lane.failure) lane.queue.Stop();
  const std::lock_guard<std::mutex> lock(lane.finishing.mutex);
  ++lane.finishing.done;
  lane.finishing.changed.notify_all();
}

class SideBySide {
 public:
  SideBySide(IndexHost& host, const IndexFileJob* jobs, std::size_t n, const BuildOptions& options)
      : host_(host), jobs_(jobs), n_(n), options_(options), progress_(InstalledReadProgress()) {}
  SideBySide(const SideBySide&) = delete;
  SideBySide& operator=(const SideBySide&) = delete;
  ~SideBySide() { StopAll(); }

  bool Start();
  void Run();

 private:
  void SetUp();
  void Read();
  void Feed(std::size_t i, int32_t recNo);
  // The reader gives up lane i and every lane after it.
  void GiveUpFrom(std::size_t i);
  void Report();
  void WaitForLanes();
  void StopAll();
  void Settle();

  IndexHost& host_;
  const IndexFileJob* jobs_;
  std::size_t n_;
  const BuildOptions& options_;
  const ReadProgressCallback& progress_;
  Finishing finishing_;
  std::vector<std::unique_ptr<Lane>> lanes_;
  std::vector<std::unique_ptr<IndexFileBuild>> builds_;
  // A failure of a file's setting up: the files from it on are not built.
  std::exception_ptr setUpFailure_;
  bool readFailed_ = false;
  bool joined_ = false;
};

bool SideBySide::Start() {
  for (std::size_t i = 0; i < n_; ++i) {
    lanes_.push_back(std::make_unique<Lane>(finishing_));
    Lane& lane = *lanes_.back();
    try {
      lane.thread = std::thread(RunLane, std::ref(lane));
    } catch (const std::system_error&) {
      lanes_.pop_back();
      StopAll();
      return false;
    }
  }
  return true;
}

void SideBySide::StopAll() {
  if (joined_) return;
  for (auto& lane : lanes_) lane->queue.Close(false);
  for (auto& lane : lanes_) {
    if (lane->thread.joinable()) lane->thread.join();
  }
  joined_ = true;
}

void SideBySide::SetUp() {
  for (std::size_t i = 0; i < n_; ++i) {
    try {
      builds_.push_back(std::make_unique<IndexFileBuild>(host_, jobs_[i].keyFunction, jobs_[i].name,
                                                         options_.sortMemory, static_cast<int>(i),
                                                         options_.activity));
    } catch (const std::bad_alloc&) {
      setUpFailure_ = NoMemoryFailure(jobs_[i].name);
    } catch (...) {
      setUpFailure_ = std::current_exception();
    }
    if (setUpFailure_) break;
    Lane& lane = *lanes_[i];
    lane.build = builds_.back().get();
    lane.pairSize = static_cast<std::size_t>(lane.build->KeyLength()) + sizeof(int32_t);
    lane.blockBytes = kBlockBytes / lane.pairSize * lane.pairSize;
    lane.feeding = true;
  }
  for (std::size_t i = builds_.size(); i < n_; ++i) lanes_[i]->queue.Close(false);
}

void SideBySide::GiveUpFrom(std::size_t i) {
  for (std::size_t j = i; j < builds_.size(); ++j) {
    Lane& lane = *lanes_[j];
    if (!lane.feeding) continue;
    lane.feeding = false;
    lane.queue.Close(false);
  }
}

void SideBySide::Feed(std::size_t i, int32_t recNo) {
  Lane& lane = *lanes_[i];
  std::string_view key;
  try {
    key = lane.build->Key(lane.room);
  } catch (...) {
    lane.readFailure = std::current_exception();
    GiveUpFrom(i);
    return;
  }
  // A new block, or one given back emptied.
  if (lane.block.size() != lane.blockBytes) lane.block.resize(lane.blockBytes);
  char* at = lane.block.data() + lane.filled;
  std::memcpy(at, key.data(), key.size());
  std::memcpy(at + key.size(), &recNo, sizeof recNo);
  lane.filled += lane.pairSize;
  if (lane.filled < lane.blockBytes) return;
  lane.filled = 0;
  // False: the build stopped on a failure of its own.
  if (!lane.queue.Push(lane.block)) GiveUpFrom(i);
}

void SideBySide::Read() {
  int32_t count = host_.RecCount();
  try {
    for (int32_t r = 1; r <= count; ++r) {
      host_.GoRecord(r);
      Call(options_.activity);
      bool any = false;
      for (std::size_t i = 0; i < builds_.size(); ++i) {
        if (!lanes_[i]->feeding) continue;
        Feed(i, r);
        any = any || lanes_[i]->feeding;
      }
      if (!any) return;
      if (r % kReportRecords == 0) Report();
    }
  } catch (...) {
    // A record that cannot be read fails the first build still reading, as it would have
    // failed reading on its own; the builds after it are given up.
    readFailed_ = true;
    for (std::size_t i = 0; i < builds_.size(); ++i) {
      if (!lanes_[i]->feeding) continue;
      lanes_[i]->readFailure = std::current_exception();
      GiveUpFrom(i);
      break;
    }
    return;
  }
  for (std::size_t i = 0; i < builds_.size(); ++i) {
    Lane& lane = *lanes_[i];
    if (!lane.feeding) continue;
    lane.block.resize(lane.filled);
    if (lane.filled > 0 && !lane.queue.Push(lane.block)) {
      GiveUpFrom(i);
      continue;
    }
    lane.queue.Close(true);
    lane.feeding = false;
  }
}

void SideBySide::Report() {
  // The indicator only turns: one step stands for all the builds made since the last report.
  bool stepped = false;
  for (std::size_t i = 0; i < builds_.size(); ++i) {
    Lane& lane = *lanes_[i];
    const int64_t activity = lane.activity.load(std::memory_order_relaxed);
    stepped = stepped || activity != lane.activityReported;
    lane.activityReported = activity;
    for (int64_t k = lane.nodes.load(std::memory_order_relaxed); lane.nodesReported < k;
         ++lane.nodesReported) {
      Call(progress_);
    }
  }
  if (stepped) Call(options_.activity);
}

void SideBySide::WaitForLanes() {
  for (;;) {
    bool all;
    {
      std::unique_lock<std::mutex> lock(finishing_.mutex);
      all = finishing_.changed.wait_for(lock, kReportEvery,
                                        [this] { return finishing_.done == lanes_.size(); });
    }
    Report();
    if (all) break;
  }
  StopAll();
  Report();
}

// Lets the replaced files go side by side: freeing a large file's blocks takes a while.
void Release(std::vector<std::unique_ptr<File>>& replaced) {
  std::vector<std::thread> closers;
  for (auto& file : replaced) {
    if (!file) continue;
    try {
      closers.emplace_back([held = std::move(file)]() mutable { held.reset(); });
    } catch (const std::system_error&) {
      file.reset();
    }
  }
  for (std::thread& closer : closers) closer.join();
  replaced.clear();
}

// Commits the files in their order up to the first failure, which is raised; the files after
// it are given up and keep what they held.
void SideBySide::Settle() {
  std::vector<std::unique_ptr<File>> replaced(builds_.size());
  std::size_t i = 0;
  try {
    for (; i < builds_.size(); ++i) {
      const Lane& lane = *lanes_[i];
      std::exception_ptr failure = lane.failure ? lane.failure : lane.readFailure;
      if (failure) {
        builds_[i].reset();
        std::rethrow_exception(failure);
      }
      builds_[i]->Commit(&replaced[i]);
    }
  } catch (...) {
    for (std::size_t j = i + 1; j < builds_.size(); ++j) builds_[j]->Abandon();
    Release(replaced);
    throw;
  }
  Release(replaced);
  if (setUpFailure_) std::rethrow_exception(setUpFailure_);
}

void SideBySide::Run() {
  int32_t remembered = host_.RecNo();
  SetUp();
  Read();
  WaitForLanes();
  if (!readFailed_) host_.GoRecord(remembered);
  Settle();
}

}  // namespace

bool BuildSideBySide(IndexHost& host, const IndexFileJob* jobs, std::size_t n,
                     const BuildOptions& options) {
  SideBySide build(host, jobs, n, options);
  if (!build.Start()) return false;
  build.Run();
  return true;
}

}  // namespace kavelo
