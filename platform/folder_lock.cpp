/*
 * Holds an flock on a folder through a descriptor that stays open as long as the lock is held;
 * closing it gives the lock up.
 */
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace kavelo {

FolderLock::~FolderLock() {
  Unlock();
}

bool FolderLock::TryLock(const std::string& folder, int* error) {
  Unlock();
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = errno;
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // errno is saved before close, which may change it.
    if (error) *error = errno;
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void FolderLock::Unlock() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

}  // namespace kavelo
