#pragma once
// The sort of the index build: collects the sort pairs (sort_pair.h) of a table within a fixed
// memory budget and hands them back in ascending order with random access by position.
//
// While collecting, the pairs fill one run in memory; a full run is sorted and written to the
// work file. When every pair fits in one run nothing is written and the pairs stay in memory.
// Otherwise the runs are merged, many at a time, until one sorted run of all pairs lies in
// the work file. Every buffer (pairs, sort entries, merge buffers, the pair window of the
// sorted file and the spare memory handed to the tree writer) is cut from one block of at most
// the budget's size.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/build_work_file.h"

namespace kavelo {

// The sorted pairs, positions 1 to Count().
class SortedPairs {
 public:
  SortedPairs(const SortedPairs&) = delete;
  SortedPairs& operator=(const SortedPairs&) = delete;

  int32_t Count() const { return count_; }
  // The most pairs one call of Range can return.
  int32_t RangeCapacity() const { return capacity_; }
  // Pairs lo..hi (1 <= lo <= hi <= Count(), hi - lo + 1 <= RangeCapacity()) one after the
  // other; valid until the next call.
  const char* Range(int32_t lo, int32_t hi);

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

  // Adds the pair of record recNo with the keyLength bytes at key; count times in all.
  void Add(int32_t recNo, const char* key);
  // Sorts the pairs, calling activity once per run sorted and once per merge buffer written.
  // The memory not used by the result is handed out by SpareMemory / SpareBytes: when the
  // pairs stayed in memory, room for one spare record per pair as far as the budget allows;
  // when they went to the work file, the budget is shared so that the spare part holds one
  // spare record for every pair the window of the sorted file holds.
  SortedPairs& Sort(const std::function<void()>& activity);
  char* SpareMemory() const { return spare_; }
  std::size_t SpareBytes() const { return spareBytes_; }

 private:
  struct Entry {
    uint64_t prefix;
    uint32_t index;
  };
  struct Run {
    int64_t start;  // first pair's position in its region, from 0
    int64_t length;
  };

  uint64_t RegionOffset(int region) const;
  void SortRun();
  void SpillRun();
  void MergeGroup(int inRegion, const Run* runs, std::size_t n, int outRegion, int64_t outStart,
                  const std::function<void()>& activity);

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
  std::vector<Run> runs_;
  int64_t spilled_ = 0;
  SortedPairs sorted_;
  char* spare_ = nullptr;
  std::size_t spareBytes_ = 0;
};

}  // namespace kavelo
