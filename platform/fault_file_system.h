#pragma once
// FaultFileSystem: a FileSystem for tests that passes every call to another one until a
// chosen fault strikes: a disk that fills up after so many written bytes (the write that
// crosses the limit is short), the n-th write failing, or reads failing.

#include <cstdint>
#include <string>

#include "platform/file_system.h"

namespace kavelo {

class FaultFileSystem : public FileSystem {
 public:
  explicit FaultFileSystem(FileSystem& base) : base_(base) {}

  // After `bytes` more bytes have been written, writes fail with ENOSPC; the write that
  // crosses the limit writes only the bytes up to it.
  void FailWritesAfterBytes(uint64_t bytes) { writeBudget_ = static_cast<int64_t>(bytes); }
  // The n-th write from now (1 = the next one) and all after it fail with EIO, writing
  // nothing.
  void FailWriteNumber(int n) {
    failWriteAt_ = writes_ + n;
    failOneWrite_ = false;
  }
  // Only the n-th write from now fails with EIO, writing nothing; the writes after it work
  // again (a fault that passes).
  void FailOnlyWriteNumber(int n) {
    failWriteAt_ = writes_ + n;
    failOneWrite_ = true;
  }
  // From the n-th change from now on (1 = the next) every change fails with EIO and leaves
  // the files as they are, as a kill at that point leaves them: writes, truncations, opens
  // that create, renames and removals are changes (of the paths OnlyPathsContaining lets
  // through). Stopped() tells whether the stop has struck.
  void StopChangesAt(int n) { stopAt_ = changes_ + n; }
  bool Stopped() const { return stopAt_ != 0 && changes_ >= stopAt_; }
  // Reads fail with EIO from now on.
  void FailReads(bool on) { failReads_ = on; }
  // Opening for writing (kReadWrite, kCreate) fails with EACCES, as on a write-protected
  // folder (a test running as root cannot make one with permissions).
  void WriteProtect(bool on) { writeProtected_ = on; }
  // Only files whose path contains this text are affected (empty: every file).
  void OnlyPathsContaining(std::string text) { pathFilter_ = std::move(text); }
  // Clears every fault.
  void Heal();

  int Writes() const { return writes_; }

  std::unique_ptr<File> Open(const std::string& path, OpenMode mode, int* error) override;
  bool Exists(const std::string& path) override { return base_.Exists(path); }
  bool Rename(const std::string& from, const std::string& to, int* error) override;
  bool Remove(const std::string& path, int* error) override;
  std::string Resolve(const std::string& path) override { return base_.Resolve(path); }
  FileAttributes AttributesOf(const std::string& path) override { return base_.AttributesOf(path); }
  bool SetAttributes(const std::string& path, const FileAttributes& attributes,
                     int* error) override {
    return base_.SetAttributes(path, attributes, error);
  }

 private:
  friend class FaultFile;
  bool Affects(const std::string& path) const {
    return pathFilter_.empty() || path.find(pathFilter_) != std::string::npos;
  }
  // Counts a change; true when the stop holds it back.
  bool StopsChange();
  FileSystem& base_;
  int64_t writeBudget_ = -1;  // -1: no limit
  int writes_ = 0;
  int failWriteAt_ = 0;  // 0: off
  bool failOneWrite_ = false;
  int changes_ = 0;
  int stopAt_ = 0;  // 0: off
  bool failReads_ = false;
  bool writeProtected_ = false;
  std::string pathFilter_;
};

}  // namespace kavelo
