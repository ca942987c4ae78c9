#pragma once
// The sort of the index build: collects the sort pairs (sort_pair.h) of a table within a fixed
// memory budget and hands them back in ascending order with random access by position.
//
// While collecting, the pairs fill one run in memory; a full run is sorted and written to the
// work file. When every pair fits in one run nothing is written and the pairs stay in memory.
// Otherwise the runs are merged, many at a time, until few enough are left for one last
// merge, which hands the pairs out in ascending order as it runs; asked to, it writes them as
// one sorted run of the work file instead, reached by position. Every buffer (pairs, sort
// entries, merge buffers, the window of the sorted pairs and the spare memory handed to the
// tree writer) is cut from one block of at most the budget's size.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/build_work_file.h"

namespace kavelo {

// A sorted run in the work file: its first pair's position in its region (from 0) and its
// length in pairs.
struct SpilledRun {
  int64_t start;
  int64_t length;
};

}  // namespace kavelo

namespace kavelo {

class PairSorter;
class RunMerger;

// The sorted pairs, positions 1 to Count(): either in memory or in the work file, reached by
// position (Range), or, while Streamed(), handed out once in ascending order by the last
// merge as it runs (NextRange).
class SortedPairs {
 public:
  SortedPairs(const SortedPairs&) = delete;
  SortedPairs& operator=(const SortedPairs&) = delete;

  int32_t Count() const { return count_; }
  // The most pairs one call of Range or NextRange can return.
  int32_t RangeCapacity() const { return capacity_; }
  // Pairs lo..hi (1 <= lo <= hi <= Count(), hi - lo + 1 <= RangeCapacity()) one after the
  // other; valid until the next call. Not while Streamed().
  const char* Range(int32_t lo, int32_t hi);

  bool Streamed() const { return merger_ != nullptr; }
  // While Streamed(): the next n pairs (n <= RangeCapacity()) one after the other; valid
  // until the next call.
  const char* NextRange(int32_t n);
  // Ends the stream: the last merge is run again from its start into the work file, and
  // from then on the pairs are reached by Range.
  void StopStreaming();

 private:
  friend class PairSorter;
  SortedPairs() = default;
  int pairSize_ = 0;
  int32_t count_ = 0;
  int32_t capacity_ = 0;
  const char* memory_ = nullptr;   // all pairs, when they never left memory
  BuildWorkFile* file_ = nullptr;  // otherwise the sorted run in the work file
  uint64_t fileBase_ = 0;
  char* window_ = nullptr;
  PairSorter* sorter_ = nullptr;
  RunMerger* merger_ = nullptr;
};

class PairSorter {
 public:
  // For count pairs of keys of keyLength bytes in at most memory bytes, spilling to workFile.
  // spareRecordSize is the size of the records the caller writes into the spare memory after
  // the sort (see Sort). Raises error 217 when the memory cannot hold the few pairs the sort
  // needs at least.
  PairSorter(int keyLength, int32_t count, std::size_t memory, int spareRecordSize,
             BuildWorkFile& workFile);
  PairSorter(const PairSorter&) = delete;
  PairSorter& operator=(const PairSorter&) = delete;
  ~PairSorter();

  // Adds the pair of record recNo with the keyLength bytes at key; count times in all.
  void Add(int32_t recNo, const char* key);
  // Sorts the pairs, calling activity once per run sorted and once per merge buffer written.
  // When the pairs stayed in memory they are sorted there; otherwise the runs are merged
  // until few enough are left for one last merge, which the result streams. The memory not
  // used by the result is handed out by SpareMemory / SpareBytes: when the pairs stayed in
  // memory, room for one spare record per pair as far as the budget allows; otherwise a
  // quarter of the budget holds the window of the sorted pairs and one spare record for every
  // pair the window holds.
  SortedPairs& Sort(const std::function<void()>& activity);
  char* SpareMemory() const { return spare_; }
  std::size_t SpareBytes() const { return spareBytes_; }

 private:
  struct Entry {
    uint64_t prefix;
    uint32_t index;
  };
  friend class SortedPairs;

  uint64_t RegionOffset(int region) const;
  void SortRun();
  void SpillRun();
  // Merges runs[0..n) of inRegion into one run at outStart of outRegion, with buffers in the
  // merge memory.
  void MergeGroup(int inRegion, const SpilledRun* runs, std::size_t n, int outRegion,
                  int64_t outStart);
  void StopStreaming();

  int keyLength_;
  int pairSize_;
  int spareRecordSize_;
  int32_t count_;
  std::size_t memoryBytes_;
  BuildWorkFile& workFile_;
  std::unique_ptr<char[]> memory_;
  int32_t runCapacity_;
  char* pairs_;
  Entry* entries_;
  int32_t inRun_ = 0;
  std::vector<SpilledRun> runs_;
  int runRegion_ = 0;           // the region holding runs_
  std::size_t mergeBytes_ = 0;  // the memory of the merges, from the block's start
  std::function<void()> activity_;
  std::unique_ptr<RunMerger> merger_;
  int64_t spilled_ = 0;
  SortedPairs sorted_;
  char* spare_ = nullptr;
  std::size_t spareBytes_ = 0;
};

}  // namespace kavelo
