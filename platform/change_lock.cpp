/*
 * Takes and gives up the flock locks that keep a catalogue's readers and its writer apart. An Open
 * call comes first and gets a descriptor; the Hold calls then lock it, and held_ makes a repeated
 * Hold return at once. A reader that finds no lock file locks the folder itself and so leaves
 * OpenForReader already holding.
 */
#include "platform/change_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace kavelo {

namespace {

constexpr mode_t kLockFileMode = 0644;
// A reader asks again this often while a change is in progress; the writer releases the lock
// only while it waits for the user, so a reader must not miss those moments for long.
constexpr auto kSharedRetry = std::chrono::milliseconds(2);

std::string LockPath(const std::string& folder) {
  return (folder.empty() ? std::string(".") : folder) + "/" + kChangeLockName;
}

}  // namespace

// Closing the descriptors also drops a lock still held.
ChangeLock::~ChangeLock() {
  if (fd_ >= 0) ::close(fd_);
  if (folderFd_ >= 0) ::close(folderFd_);
}

bool ChangeLock::OpenForWriter(const std::string& folder, int* error) {
  // O_CLOEXEC keeps a program started from here from inheriting the descriptor, which would keep
  // the lock alive after this one closes it.
  fd_ = ::open(LockPath(folder).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kLockFileMode);
  if (fd_ < 0 && error) *error = errno;
  return fd_ >= 0;
}

bool ChangeLock::OpenForReader(const std::string& folder, int timeoutMs, int* error) {
  const std::string path = LockPath(folder);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ >= 0) return true;
    // Only a missing file leads to the folder; a symbolic link fails with ELOOP and ends the wait.
    if (errno != ENOENT) break;
    folderFd_ = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd_ < 0) break;
    if (::flock(folderFd_, LOCK_SH | LOCK_NB) == 0) {
      held_ = true;
      return true;
    }
    ::close(folderFd_);
    folderFd_ = -1;
    if (std::chrono::steady_clock::now() >= deadline) {
      // Set by hand because the common exit below reports errno.
      errno = ETIMEDOUT;
      break;
    }
    std::this_thread::sleep_for(kSharedRetry);
  }
  if (error) *error = errno;
  return false;
}

void ChangeLock::HoldExclusive() {
  if (fd_ < 0 || held_) return;
  while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
  }
  held_ = true;
}

bool ChangeLock::HoldShared(int timeoutMs, int* error) {
  if (held_) return true;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // flock has no timed wait, so it is polled; one try is made even with timeoutMs 0.
    if (::flock(fd_, LOCK_SH | LOCK_NB) == 0) {
      held_ = true;
      return true;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) {
      if (error) *error = errno;
      return false;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      if (error) *error = ETIMEDOUT;
      return false;
    }
    std::this_thread::sleep_for(kSharedRetry);
  }
}

void ChangeLock::Release() {
  if (!held_) return;
  if (fd_ >= 0) ::flock(fd_, LOCK_UN);
  if (folderFd_ >= 0) ::flock(folderFd_, LOCK_UN);
  held_ = false;
}

}  // namespace kavelo
