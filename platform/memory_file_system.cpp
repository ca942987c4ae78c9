/*
 * Keeps each file as a shared string in a map from path to bytes. Open hands out a handle on that
 * same string, so handles on one path see each other's writes, and a handle still works after its
 * path is renamed or removed. Put gives the path a new string instead, which leaves handles opened
 * earlier on the old bytes. Failures are errno values, passed through *error by the file system
 * and through LastError by a handle.
 */
#include "platform/memory_file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kavelo {

namespace {

class MemoryFile : public File {
 public:
  MemoryFile(std::shared_ptr<std::string> bytes, bool writable, uint64_t limit)
      : bytes_(std::move(bytes)), writable_(writable), limit_(limit) {}

  bool ReadAt(uint64_t offset, void* data, std::size_t n, std::size_t* got) override {
    *got = 0;
    // Reading at or past the end succeeds with *got 0, and a read across it is cut short: 5 bytes
    // asked at offset 8 of a 10-byte file give 2.
    if (offset >= bytes_->size()) return true;
    *got = static_cast<std::size_t>(std::min<uint64_t>(n, bytes_->size() - offset));
    std::memcpy(data, bytes_->data() + offset, *got);
    return true;
  }
  bool WriteAt(uint64_t offset, const void* data, std::size_t n) override {
    if (!writable_) return Fail(EBADF);
    if (offset + n > limit_) return Fail(ENOSPC);
    // A gap before the write is filled with zeros: 2 bytes at offset 6 of a 4-byte file make it 8
    // long, with bytes 4 and 5 zero.
    if (offset + n > bytes_->size()) bytes_->resize(static_cast<std::size_t>(offset + n), '\0');
    std::memcpy(bytes_->data() + offset, data, n);
    return true;
  }
  bool Size(uint64_t* size) override {
    *size = bytes_->size();
    return true;
  }
  bool Truncate(uint64_t size) override {
    if (!writable_) return Fail(EBADF);
    if (size > limit_) return Fail(ENOSPC);
    bytes_->resize(static_cast<std::size_t>(size), '\0');
    return true;
  }
  bool Sync() override { return true; }
  int LastError() const override { return error_; }

 private:
  bool Fail(int error) {
    error_ = error;
    return false;
  }
  std::shared_ptr<std::string> bytes_;
  bool writable_;
  uint64_t limit_;
  int error_ = 0;
};

}  // namespace

void MemoryFileSystem::Put(const std::string& path, std::string bytes) {
  files_[path] = std::make_shared<std::string>(std::move(bytes));
}

std::string MemoryFileSystem::Get(const std::string& path) const {
  auto it = files_.find(path);
  return it == files_.end() ? std::string() : *it->second;
}

std::unique_ptr<File> MemoryFileSystem::Open(const std::string& path, OpenMode mode, int* error) {
  auto it = files_.find(path);
  if (mode == OpenMode::kCreateNew && it != files_.end()) {
    *error = EEXIST;
    return nullptr;
  }
  if (CreatesFile(mode)) {
    if (it == files_.end()) {
      it = files_.emplace(path, std::make_shared<std::string>()).first;
    } else {
      // Emptied in place, so handles already open on the file see it empty too.
      it->second->clear();
    }
  } else if (it == files_.end()) {
    *error = ENOENT;
    return nullptr;
  }
  return std::make_unique<MemoryFile>(it->second, mode != OpenMode::kRead, limit_);
}

bool MemoryFileSystem::Rename(const std::string& from, const std::string& to, int* error) {
  auto it = files_.find(from);
  if (it == files_.end()) {
    *error = ENOENT;
    return false;
  }
  // Held before the erase drops the map's reference, so renaming a file to its own name keeps its
  // bytes.
  std::shared_ptr<std::string> bytes = it->second;
  files_.erase(it);
  files_[to] = std::move(bytes);
  return true;
}

bool MemoryFileSystem::Remove(const std::string& path, int* error) {
  if (files_.erase(path) == 0) {
    *error = ENOENT;
    return false;
  }
  return true;
}

}  // namespace kavelo
