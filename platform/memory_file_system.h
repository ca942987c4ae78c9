#pragma once
// MemoryFileSystem: files held in memory, for fuzzing and for tests that want no disk. Names
// are compared as they are (no case fallback); a file opened twice shares its bytes, as two
// handles on one file do. Nothing fails except opening a missing file for reading and
// reading or growing a file beyond a size limit (ENOSPC), so a hostile size cannot exhaust
// memory.

#include <map>
#include <memory>
#include <string>

#include "platform/file_system.h"

namespace kavelo {

class MemoryFileSystem : public FileSystem {
 public:
  // limit: the largest size any file may reach.
  explicit MemoryFileSystem(uint64_t limit = uint64_t{64} << 20) : limit_(limit) {}

  // Puts a file with these bytes (replacing one of that name).
  void Put(const std::string& path, std::string bytes);
  // The bytes of path, empty when there is none.
  std::string Get(const std::string& path) const;

  std::unique_ptr<File> Open(const std::string& path, OpenMode mode, int* error) override;
  bool Exists(const std::string& path) override { return files_.count(path) != 0; }
  bool Rename(const std::string& from, const std::string& to, int* error) override;
  bool Remove(const std::string& path, int* error) override;
  std::string Resolve(const std::string& path) override { return path; }

 private:
  std::map<std::string, std::shared_ptr<std::string>> files_;
  uint64_t limit_;
};

}  // namespace kavelo
