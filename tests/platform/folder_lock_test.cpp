#include "platform/folder_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace kavelo {
namespace {

// The lock is per open folder, so a second holder must be another process.
bool LockedInChild(const std::string& folder) {
  pid_t pid = fork();
  if (pid == 0) {
    FolderLock other;
    int error = 0;
    _exit(other.TryLock(folder, &error) ? 0 : (error == EWOULDBLOCK ? 1 : 2));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

TEST(FolderLock, SecondProcessIsRefusedUntilUnlocked) {
  auto dir = std::filesystem::temp_directory_path() / ("kavelo-lock-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  FolderLock lock;
  int error = 0;
  ASSERT_TRUE(lock.TryLock(dir.string(), &error));
  EXPECT_TRUE(LockedInChild(dir.string()));
  lock.Unlock();
  EXPECT_FALSE(LockedInChild(dir.string()));
  EXPECT_TRUE(std::filesystem::is_empty(dir));  // the lock created no file
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kavelo
