#pragma once
// FolderLock: keeps one program at a time working on the files of a folder. It holds an
// exclusive advisory lock (flock) on the folder itself, so that it creates no file, and it
// survives the tables being replaced by rename. The lock ends with the process, also when
// the process is killed.

#include <string>

namespace kavelo {

class FolderLock {
 public:
  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  // Takes the lock on folder without waiting. False when another process holds it (or the
  // folder cannot be opened); *error is then the error number.
  bool TryLock(const std::string& folder, int* error);
  void Unlock();

 private:
  int fd_ = -1;
};

}  // namespace kavelo
