#pragma once
// A table for index tests: records are strings (the record buffer is the current one), some
// marked deleted; the key function returns the current record's text.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/index_hooks.h"
#include "engine/read_progress.h"

namespace kavelo::testing {

class FakeTable : public IndexHost {
 public:
  explicit FakeTable(std::vector<std::string> records, std::string blank = " ")
      : records_(std::move(records)), blank_(std::move(blank)) {}

  int32_t RecCount() const override { return static_cast<int32_t>(records_.size()); }
  int32_t RecNo() const override { return recNo_; }
  // Reports a record read to the read progress callback, as the table side does.
  void GoRecord(int32_t recNo) override {
    recNo_ = recNo;
    if (recNo >= 1 && recNo <= RecCount()) NoteRecordRead();
  }
  bool RecordVisible() const override {
    return recNo_ < 1 || recNo_ > RecCount() || !deleted_[static_cast<std::size_t>(recNo_)];
  }
  std::string TableName() const override { return "FAKE"; }
  int AreaNumber() const override { return 1; }
  void KeepRecord() override {}
  void WithKeptRecord(const std::function<void()>& take) override { take(); }

  // The current record's text, or the blank buffer outside 1..RecCount().
  const std::string& Buffer() const {
    return recNo_ >= 1 && recNo_ <= RecCount() ? records_[static_cast<std::size_t>(recNo_ - 1)]
                                               : blank_;
  }
  KeyFunction Key() const {
    return [this] { return Buffer(); };
  }
  void Delete(int32_t recNo) {
    deleted_.resize(records_.size() + 1);
    deleted_[static_cast<std::size_t>(recNo)] = true;
  }
  void Append(std::string record) { records_.push_back(std::move(record)); }

 private:
  std::vector<std::string> records_;
  std::string blank_;
  std::vector<bool> deleted_ = std::vector<bool>(records_.size() + 1);
  int32_t recNo_ = 1;
};

}  // namespace kavelo::testing
