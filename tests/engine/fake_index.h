/*
 * Keeps the record numbers from RecCount down to 1 in a vector and moves a position through it, so
 * a test can tell index order from record order. Moves return the record number at the new
 * position, or 0 when there is none, and set the begin and end flags that the table side reads and
 * may overwrite. The list follows the host only through AfterAppend and Reindex. The remaining
 * hooks mostly just raise public counters for tests to compare.
 */
#pragma once
// A stand-in for the index component: a controlling order of descending record numbers,
// with the position flags of the real one, counting the calls the table side makes.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/index_hooks.h"

namespace kavelo {

class FakeIndex : public IndexHooks {
 public:
  // The host is read at once for its record count and kept by reference, so it must be ready here
  // and outlive the fake.
  explicit FakeIndex(IndexHost& host) : host_(host) { Rebuild(); }

  bool HasControlling() const override { return controlling_; }
  int32_t First() override {
    pos_ = 0;
    // An empty order is at its beginning and its end at the same time.
    bof_ = eof_ = order_.empty();
    return order_.empty() ? 0 : order_[0];
  }
  int32_t Last() override {
    pos_ = order_.empty() ? 0 : static_cast<int>(order_.size()) - 1;
    bof_ = eof_ = order_.empty();
    return order_.empty() ? 0 : order_[pos_];
  }
  int32_t Next() override {
    bof_ = false;
    // At the last entry the position stays and only the flag changes: with the order 3, 2, 1 a
    // further step from 1 returns 1 again.
    if (pos_ >= static_cast<int>(order_.size()) - 1) {
      eof_ = true;
      return Current();
    }
    eof_ = false;
    return order_[++pos_];
  }
  int32_t Prev() override {
    eof_ = false;
    // Must come before the test for pos_ <= 0, because kAfterLast is -1 and would pass for the
    // beginning. Stepping back from behind the end lands on the last entry.
    if (pos_ == kAfterLast) {
      pos_ = static_cast<int>(order_.size()) - 1;
      bof_ = false;
      return Current();
    }
    if (pos_ <= 0) {
      bof_ = true;
      return Current();
    }
    bof_ = false;
    return order_[--pos_];
  }
  bool IndexBOF() const override { return bof_; }
  bool IndexEOF() const override { return eof_; }
  void SetIndexBOF(bool on) override { bof_ = on; }
  void SetIndexEOF(bool on) override { eof_ = on; }
  void RepositionAfterGo() override {
    ++repositions;
    int32_t r = host_.RecNo();
    // Record 0 or one past the count has no place in the order and counts as behind the end. For a
    // record that is found the flags stay as they are.
    if (r > host_.RecCount() || r == 0) {
      pos_ = kAfterLast;
      eof_ = true;
      return;
    }
    pos_ = static_cast<int>(std::find(order_.begin(), order_.end(), r) - order_.begin());
  }
  void CaptureSavedKeys() override { ++captures; }
  void DeferSavedKeys() override { ++captures; }
  void AfterAppend() override {
    ++appends;
    // The appended record has the highest number, so putting it in front keeps the order
    // descending.
    order_.insert(order_.begin(), host_.RecNo());
  }
  void AfterReplace() override { ++replaces; }
  void Reindex() override {
    ++reindexes;
    Rebuild();
  }
  void CloseAll() override {
    ++closes;
    if (closeCounter) ++*closeCounter;
  }
  void Flush() override { ++flushes; }
  // The fake's order is one of record numbers, which no change of keys moves.
  void RekeyInPlace(int, std::string_view, std::string_view, const std::vector<int32_t>&) override {
  }

  bool controlling_ = true;
  int* closeCounter = nullptr;  // also counts closes, and outlives the fake
  int repositions = 0, captures = 0, appends = 0, replaces = 0, reindexes = 0, closes = 0,
      flushes = 0;

 private:
  static constexpr int kAfterLast = -1;
  int32_t Current() const {
    // The bounds check covers kAfterLast and an empty order, both of which give 0.
    return pos_ >= 0 && pos_ < static_cast<int>(order_.size()) ? order_[pos_] : 0;
  }
  void Rebuild() {
    order_.clear();
    for (int32_t r = host_.RecCount(); r >= 1; --r) order_.push_back(r);
    pos_ = 0;
  }

  IndexHost& host_;
  std::vector<int32_t> order_;
  int pos_ = 0;
  bool bof_ = false;
  bool eof_ = false;
};

}  // namespace kavelo
