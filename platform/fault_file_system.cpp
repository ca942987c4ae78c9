/*
 * Passes file operations on to a base file system and makes chosen ones fail. Open wraps each
 * affected file in a FaultFile, which consults the switches and counters of its FaultFileSystem on
 * reads, writes and truncations. The counters are shared, so a limit covers all wrapped files
 * together.
 */
#include "platform/fault_file_system.h"

#include <algorithm>
#include <cerrno>

namespace kavelo {

class FaultFile : public File {
 public:
  FaultFile(std::unique_ptr<File> base, FaultFileSystem& fs) : base_(std::move(base)), fs_(fs) {}

  bool ReadAt(uint64_t offset, void* data, std::size_t n, std::size_t* got) override {
    if (fs_.failReads_) {
      *got = 0;
      error_ = EIO;
      return false;
    }
    bool ok = base_->ReadAt(offset, data, n, got);
    if (!ok) error_ = base_->LastError();
    return ok;
  }

  bool WriteAt(uint64_t offset, const void* data, std::size_t n) override {
    ++fs_.writes_;
    // With failWriteAt_ 3, failOneWrite_ fails the third write alone; without it the third and all
    // later ones fail.
    const bool failed =
        fs_.failWriteAt_ != 0 &&
        (fs_.failOneWrite_ ? fs_.writes_ == fs_.failWriteAt_ : fs_.writes_ >= fs_.failWriteAt_);
    // StopsChange stands first so that a write failing by its number still counts as a change.
    if (fs_.StopsChange() || failed) {
      error_ = EIO;
      return false;
    }
    if (fs_.writeBudget_ >= 0) {
      // A write past the budget is cut: with 10 bytes left, a 16-byte write passes on 10 and fails
      // with ENOSPC.
      auto allowed = static_cast<std::size_t>(std::min<int64_t>(fs_.writeBudget_, n));
      fs_.writeBudget_ -= static_cast<int64_t>(allowed);
      if (allowed < n) {
        if (allowed > 0) base_->WriteAt(offset, data, allowed);
        error_ = ENOSPC;
        return false;
      }
    }
    bool ok = base_->WriteAt(offset, data, n);
    if (!ok) error_ = base_->LastError();
    return ok;
  }

  bool Size(uint64_t* size) override { return base_->Size(size); }
  bool Truncate(uint64_t size) override {
    if (fs_.StopsChange()) {
      error_ = EIO;
      return false;
    }
    return base_->Truncate(size);
  }
  bool Sync() override { return base_->Sync(); }
  int LastError() const override { return error_; }

 private:
  std::unique_ptr<File> base_;
  FaultFileSystem& fs_;
  int error_ = 0;
};

// A refused change counts too; with stopAt_ 3, two changes pass and the third and later ones fail.
bool FaultFileSystem::StopsChange() {
  ++changes_;
  return stopAt_ != 0 && changes_ >= stopAt_;
}

void FaultFileSystem::Heal() {
  writeBudget_ = -1;
  failWriteAt_ = 0;
  failOneWrite_ = false;
  stopAt_ = 0;
  failReads_ = false;
  writeProtected_ = false;
}

std::unique_ptr<File> FaultFileSystem::Open(const std::string& path, OpenMode mode, int* error) {
  if (writeProtected_ && mode != OpenMode::kRead) {
    *error = EACCES;
    return nullptr;
  }
  // Affects is asked before StopsChange, so other paths do not advance the count.
  if (CreatesFile(mode) && Affects(path) && StopsChange()) {
    *error = EIO;
    return nullptr;
  }
  auto file = base_.Open(path, mode, error);
  if (!file || !Affects(path)) return file;
  return std::make_unique<FaultFile>(std::move(file), *this);
}

bool FaultFileSystem::Rename(const std::string& from, const std::string& to, int* error) {
  // A rename counts as one change even when both names are affected.
  if ((Affects(from) || Affects(to)) && StopsChange()) {
    *error = EIO;
    return false;
  }
  return base_.Rename(from, to, error);
}

bool FaultFileSystem::Remove(const std::string& path, int* error) {
  if (Affects(path) && StopsChange()) {
    *error = EIO;
    return false;
  }
  return base_.Remove(path, error);
}

}  // namespace kavelo
