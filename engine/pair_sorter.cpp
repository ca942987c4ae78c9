#include "engine/pair_sorter.h"

#include <algorithm>
#include <cstring>

#include "engine/build_errors.h"
#include "engine/ind_format.h"
#include "engine/sort_pair.h"

namespace kavelo {

namespace {

// Each stream of a merge reads and writes at least this many bytes at a time while memory
// allows; it bounds how many runs one pass merges.
constexpr std::size_t kMinStreamBytes = 2048;
// Of the budget, the merges take three quarters once the pairs have left memory; the window
// of the sorted pairs and the spare records the rest.
constexpr std::size_t kMergeShareNumerator = 3;
constexpr std::size_t kMergeShareDenominator = 4;
constexpr std::size_t kEntryAlign = alignof(uint64_t);
// The fewest pairs one run in memory must hold.
constexpr int32_t kMinRunPairs = 2;
// A merge needs a buffer of one pair for each of two inputs and for its output.
constexpr std::size_t kMinMergeBuffers = 3;

std::size_t AlignUp(std::size_t n, std::size_t a) {
  return (n + a - 1) / a * a;
}

}  // namespace

const char* SortedPairs::Range(int32_t lo, int32_t hi) {
  auto size = static_cast<std::size_t>(pairSize_);
  if (memory_ != nullptr) return memory_ + static_cast<std::size_t>(lo - 1) * size;
  file_->Read(fileBase_ + static_cast<uint64_t>(lo - 1) * size, window_,
              static_cast<std::size_t>(hi - lo + 1) * size);
  return window_;
}

PairSorter::PairSorter(int keyLength, int32_t count, std::size_t memory, int spareRecordSize,
                       BuildWorkFile& workFile)
    : keyLength_(keyLength),
      pairSize_(sortpair::PairSize(keyLength)),
      spareRecordSize_(spareRecordSize),
      count_(count),
      memoryBytes_(memory),
      workFile_(workFile) {
  auto pairSize = static_cast<std::size_t>(pairSize_);
  std::size_t perPair = pairSize + sizeof(Entry);
  std::size_t capacity = memory > kEntryAlign ? (memory - kEntryAlign) / perPair : 0;
  std::size_t mergeBytes = memory / kMergeShareDenominator * kMergeShareNumerator;
  if (capacity < static_cast<std::size_t>(kMinRunPairs) ||
      mergeBytes < kMinMergeBuffers * pairSize ||
      memory - mergeBytes < pairSize + static_cast<std::size_t>(spareRecordSize)) {
    RaiseSortMemoryError();
  }
  runCapacity_ =
      static_cast<int32_t>(std::min<std::size_t>(capacity, static_cast<std::size_t>(count)));
  if (runCapacity_ == count) {
    // Everything fits: take only what the pairs with their sort entries, and later the pairs
    // with the spare records, need.
    auto n = static_cast<std::size_t>(count);
    std::size_t afterPairs = n * std::max(sizeof(Entry), static_cast<std::size_t>(spareRecordSize));
    memoryBytes_ = std::min(memory, AlignUp(n * pairSize, kEntryAlign) + afterPairs);
  }
  memory_ = std::make_unique<char[]>(memoryBytes_);
  pairs_ = memory_.get();
  entries_ = reinterpret_cast<Entry*>(
      memory_.get() + AlignUp(static_cast<std::size_t>(runCapacity_) * pairSize, kEntryAlign));
}

void PairSorter::Add(int32_t recNo, const char* key) {
  if (inRun_ == runCapacity_) SpillRun();
  char* pair = pairs_ + static_cast<std::size_t>(inRun_) * static_cast<std::size_t>(pairSize_);
  std::memcpy(pair, key, static_cast<std::size_t>(keyLength_));
  sortpair::PutRecNo(pair, keyLength_, recNo);
  entries_[inRun_] = Entry{sortpair::PrefixOf(pair, pairSize_), static_cast<uint32_t>(inRun_)};
  ++inRun_;
}

uint64_t PairSorter::RegionOffset(int region) const {
  return static_cast<uint64_t>(region) * static_cast<uint64_t>(count_) *
         static_cast<uint64_t>(pairSize_);
}

void PairSorter::SortRun() {
  // Sorts by the prefixes alone, then each group of equal prefixes by the whole pairs: the
  // same order as sorting by the whole pairs, with most comparisons on numbers.
  std::sort(entries_, entries_ + inRun_,
            [](const Entry& a, const Entry& b) { return a.prefix < b.prefix; });
  const char* pairs = pairs_;
  auto size = static_cast<std::size_t>(pairSize_);
  int pairSize = pairSize_;
  auto whole = [pairs, size, pairSize](const Entry& a, const Entry& b) {
    return sortpair::ComparePairs(a.prefix, pairs + a.index * size, b.prefix,
                                  pairs + b.index * size, pairSize) < 0;
  };
  for (Entry* group = entries_; group != entries_ + inRun_;) {
    Entry* end = group + 1;
    while (end != entries_ + inRun_ && end->prefix == group->prefix) ++end;
    if (end - group > 1) std::sort(group, end, whole);
    group = end;
  }
  // Puts the pairs into the sorted order in place, following each cycle of the permutation:
  // position j receives the pair the j-th entry names.
  char held[ind::kMaxKeyLength + sortpair::kRecNoBytes];
  for (int32_t i = 0; i < inRun_; ++i) {
    if (entries_[i].index == static_cast<uint32_t>(i)) continue;
    std::memcpy(held, pairs_ + i * size, size);
    auto j = static_cast<uint32_t>(i);
    for (;;) {
      uint32_t k = entries_[j].index;
      entries_[j].index = j;
      if (k == static_cast<uint32_t>(i)) {
        std::memcpy(pairs_ + j * size, held, size);
        break;
      }
      std::memcpy(pairs_ + j * size, pairs_ + k * size, size);
      j = k;
    }
  }
}

void PairSorter::SpillRun() {
  SortRun();
  auto size = static_cast<uint64_t>(pairSize_);
  workFile_.Write(RegionOffset(0) + static_cast<uint64_t>(spilled_) * size, pairs_,
                  static_cast<std::size_t>(inRun_) * pairSize_);
  runs_.push_back(SpilledRun{spilled_, inRun_});
  spilled_ += inRun_;
  inRun_ = 0;
}

// One merge of runs of the work file: a buffer per run and a tree of losers that hands out
// the pairs of all runs in ascending order.
class RunMerger {
 public:
  // The n runs of runs lie in the work file from regionOffset; the buffers take memory,
  // bufferPairs pairs each.
  RunMerger(BuildWorkFile& file, int pairSize, uint64_t regionOffset, const SpilledRun* runs,
            std::size_t n, char* memory, std::size_t bufferPairs);
  RunMerger(const RunMerger&) = delete;
  RunMerger& operator=(const RunMerger&) = delete;

  int64_t Total() const { return total_; }
  // Copies the smallest pair not yet handed out to out; at most Total() times.
  void NextInto(char* out);

 private:
  // One input: a run read through its buffer. A used-up stream stands on the end mark,
  // which is greater than every pair.
  struct Stream {
    char* buffer = nullptr;
    uint64_t nextOffset = 0;        // of the first pair not yet read
    int64_t unread = 0;             // pairs of the run not yet read
    const char* current = nullptr;  // the stream's smallest pair, or the end mark
    const char* last = nullptr;     // the last pair in the buffer
    uint64_t prefix = 0;
  };

  void Refill(Stream& s);
  bool Less(int a, int b) const;

  BuildWorkFile& file_;
  int pairSize_;
  std::size_t bufferPairs_;
  // The end mark: all bytes FFh. No pair is like it, since the high half of a record number
  // (its byte at KeyLength + 2) is below 80h.
  std::vector<char> endMark_;
  uint64_t endPrefix_;
  std::vector<Stream> streams_;
  // tree_[0] is the stream holding the smallest pair, every inner node 1..n-1 the stream that
  // lost the match played there.
  std::vector<int> tree_;
  int64_t total_ = 0;
};

RunMerger::RunMerger(BuildWorkFile& file, int pairSize, uint64_t regionOffset,
                     const SpilledRun* runs, std::size_t n, char* memory, std::size_t bufferPairs)
    : file_(file),
      pairSize_(pairSize),
      bufferPairs_(bufferPairs),
      endMark_(static_cast<std::size_t>(pairSize), static_cast<char>(0xFF)),
      endPrefix_(sortpair::PrefixOf(endMark_.data(), pairSize)),
      streams_(n),
      tree_(n, -1) {
  auto size = static_cast<std::size_t>(pairSize_);
  for (std::size_t i = 0; i < n; ++i) {
    Stream& s = streams_[i];
    s.buffer = memory + i * bufferPairs * size;
    s.nextOffset = regionOffset + static_cast<uint64_t>(runs[i].start) * size;
    s.unread = runs[i].length;
    total_ += runs[i].length;
    Refill(s);
  }
  auto width = static_cast<int>(n);
  for (int i = 0; i < width; ++i) {
    int winner = i;
    int node = (i + width) / 2;
    while (node > 0 && tree_[static_cast<std::size_t>(node)] >= 0) {
      int& held = tree_[static_cast<std::size_t>(node)];
      if (Less(held, winner)) std::swap(held, winner);
      node /= 2;
    }
    tree_[static_cast<std::size_t>(node)] = winner;
  }
}

void RunMerger::Refill(Stream& s) {
  auto take = std::min(static_cast<int64_t>(bufferPairs_), s.unread);
  if (take == 0) {
    s.current = endMark_.data();
    s.prefix = endPrefix_;
    return;
  }
  auto size = static_cast<std::size_t>(pairSize_);
  file_.Read(s.nextOffset, s.buffer, static_cast<std::size_t>(take) * size);
  s.nextOffset += static_cast<uint64_t>(take) * size;
  s.unread -= take;
  s.current = s.buffer;
  s.last = s.buffer + static_cast<std::size_t>(take - 1) * size;
  s.prefix = sortpair::PrefixOf(s.current, pairSize_);
}

bool RunMerger::Less(int a, int b) const {
  const Stream& x = streams_[static_cast<std::size_t>(a)];
  const Stream& y = streams_[static_cast<std::size_t>(b)];
  if (x.prefix != y.prefix) return x.prefix < y.prefix;
  return sortpair::ComparePairs(x.prefix, x.current, y.prefix, y.current, pairSize_) < 0;
}

void RunMerger::NextInto(char* out) {
  int winner = tree_[0];
  Stream& s = streams_[static_cast<std::size_t>(winner)];
  std::memcpy(out, s.current, static_cast<std::size_t>(pairSize_));
  if (s.current == s.last) {
    Refill(s);
  } else {
    s.current += pairSize_;
    s.prefix = sortpair::PrefixOf(s.current, pairSize_);
  }
  auto width = static_cast<int>(streams_.size());
  for (int node = (winner + width) / 2; node > 0; node /= 2) {
    int held = tree_[static_cast<std::size_t>(node)];
    bool heldWins = Less(held, winner);
    tree_[static_cast<std::size_t>(node)] = heldWins ? winner : held;
    winner = heldWins ? held : winner;
  }
  tree_[0] = winner;
}

const char* SortedPairs::NextRange(int32_t n) {
  auto size = static_cast<std::size_t>(pairSize_);
  for (int32_t i = 0; i < n; ++i) merger_->NextInto(window_ + static_cast<std::size_t>(i) * size);
  return window_;
}

void SortedPairs::StopStreaming() {
  sorter_->StopStreaming();
}

PairSorter::~PairSorter() = default;

SortedPairs& PairSorter::Sort(const std::function<void()>& activity) {
  sorted_.pairSize_ = pairSize_;
  sorted_.count_ = count_;
  sorted_.sorter_ = this;
  auto size = static_cast<std::size_t>(pairSize_);
  if (runs_.empty()) {
    SortRun();
    if (activity) activity();
    sorted_.memory_ = pairs_;
    sorted_.capacity_ = count_;
    std::size_t used = static_cast<std::size_t>(count_) * size;
    spare_ = memory_.get() + used;
    spareBytes_ = memoryBytes_ - used;
    return sorted_;
  }
  SpillRun();
  if (activity) activity();
  activity_ = activity;
  mergeBytes_ = memoryBytes_ / kMergeShareDenominator * kMergeShareNumerator;
  // As many runs at a time as leave every stream kMinStreamBytes (and the output of a pass
  // as much), at least two.
  auto streams = static_cast<int64_t>(std::min(mergeBytes_ / kMinStreamBytes, mergeBytes_ / size));
  auto fanIn = static_cast<std::size_t>(std::max<int64_t>(2, streams - 1));
  while (runs_.size() > fanIn) {
    std::vector<SpilledRun> merged;
    int64_t outStart = 0;
    for (std::size_t g = 0; g < runs_.size(); g += fanIn) {
      std::size_t n = std::min(fanIn, runs_.size() - g);
      MergeGroup(runRegion_, runs_.data() + g, n, 1 - runRegion_, outStart);
      int64_t length = 0;
      for (std::size_t i = 0; i < n; ++i) length += runs_[g + i].length;
      merged.push_back(SpilledRun{outStart, length});
      outStart += length;
    }
    runs_ = std::move(merged);
    runRegion_ = 1 - runRegion_;
  }
  // The last merge streams: its inputs take the merge memory, the window and the spare
  // records the rest.
  std::size_t bufferPairs = mergeBytes_ / runs_.size() / size;
  merger_ = std::make_unique<RunMerger>(workFile_, pairSize_, RegionOffset(runRegion_),
                                        runs_.data(), runs_.size(), memory_.get(), bufferPairs);
  std::size_t rest = memoryBytes_ - mergeBytes_;
  std::size_t window = rest / (size + static_cast<std::size_t>(spareRecordSize_));
  sorted_.merger_ = merger_.get();
  sorted_.window_ = memory_.get() + mergeBytes_;
  sorted_.capacity_ =
      static_cast<int32_t>(std::min<std::size_t>(window, static_cast<std::size_t>(count_)));
  std::size_t used = static_cast<std::size_t>(sorted_.capacity_) * size;
  spare_ = sorted_.window_ + used;
  spareBytes_ = rest - used;
  return sorted_;
}

void PairSorter::StopStreaming() {
  merger_.reset();
  sorted_.merger_ = nullptr;
  MergeGroup(runRegion_, runs_.data(), runs_.size(), 1 - runRegion_, 0);
  sorted_.file_ = &workFile_;
  sorted_.fileBase_ = RegionOffset(1 - runRegion_);
}

void PairSorter::MergeGroup(int inRegion, const SpilledRun* runs, std::size_t n, int outRegion,
                            int64_t outStart) {
  auto size = static_cast<std::size_t>(pairSize_);
  std::size_t bufferPairs = std::max<std::size_t>(1, mergeBytes_ / (n + 1) / size);
  RunMerger merger(workFile_, pairSize_, RegionOffset(inRegion), runs, n, memory_.get(),
                   bufferPairs);
  char* out = memory_.get() + n * bufferPairs * size;
  std::size_t outFill = 0;
  uint64_t outOffset = RegionOffset(outRegion) + static_cast<uint64_t>(outStart) * size;
  auto flush = [&]() {
    workFile_.Write(outOffset, out, outFill * size);
    outOffset += outFill * size;
    outFill = 0;
    if (activity_) activity_();
  };
  for (int64_t left = merger.Total(); left > 0; --left) {
    merger.NextInto(out + outFill * size);
    if (++outFill == bufferPairs) flush();
  }
  if (outFill > 0) flush();
}

}  // namespace kavelo
