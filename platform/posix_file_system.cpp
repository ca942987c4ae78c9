// The FileSystem of the machine, on POSIX calls.

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/file_system.h"
#include "platform/platform_state.h"

namespace kavelo {

namespace {

// Owns the descriptor and closes it when destroyed. Reads and writes give their own offset (pread,
// pwrite), so they neither use nor move the file position. LastError holds the errno of the latest
// failure; a later success does not clear it.
class PosixFile : public File {
 public:
  explicit PosixFile(int fd) : fd_(fd) {}
  ~PosixFile() override { ::close(fd_); }

  bool ReadAt(uint64_t offset, void* data, std::size_t n, std::size_t* got) override {
    std::size_t done = 0;
    while (done < n) {
      // pread may return fewer bytes than asked, so the loop goes on until n bytes are read or the
      // end of the file gives 0. The end is no error: the call returns true with *got below n.
      ssize_t r = ::pread(fd_, static_cast<char*>(data) + done, n - done,
                          static_cast<off_t>(offset + done));
      if (r < 0) {
        if (errno == EINTR) continue;
        error_ = errno;
        *got = done;
        return false;
      }
      if (r == 0) break;
      done += static_cast<std::size_t>(r);
    }
    *got = done;
    return true;
  }

  bool WriteAt(uint64_t offset, const void* data, std::size_t n) override {
    std::size_t done = 0;
    while (done < n) {
      // A failure half-way returns false with the earlier parts already in the file.
      ssize_t w = ::pwrite(fd_, static_cast<const char*>(data) + done, n - done,
                           static_cast<off_t>(offset + done));
      if (w < 0) {
        if (errno == EINTR) continue;
        error_ = errno;
        return false;
      }
      done += static_cast<std::size_t>(w);
    }
    return true;
  }

  bool Size(uint64_t* size) override {
    struct stat st;
    if (::fstat(fd_, &st) != 0) {
      error_ = errno;
      return false;
    }
    *size = static_cast<uint64_t>(st.st_size);
    return true;
  }

  bool Truncate(uint64_t size) override {
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
      error_ = errno;
      return false;
    }
    return true;
  }

  bool Sync() override {
    if (::fdatasync(fd_) != 0) {
      error_ = errno;
      return false;
    }
    return true;
  }

  int LastError() const override { return error_; }

 private:
  int fd_;
  int error_ = 0;
};

// Splits path into its folder (with the trailing slash, or empty) and its name.
void SplitPath(const std::string& path, std::string* dir, std::string* name) {
  // "out/a.txt" gives "out/" and "a.txt"; a bare "a.txt" gives an empty folder. Folder plus name
  // joins back to the path, which Resolve relies on.
  auto slash = path.rfind('/');
  if (slash == std::string::npos) {
    dir->clear();
    *name = path;
  } else {
    *dir = path.substr(0, slash + 1);
    *name = path.substr(slash + 1);
  }
}

// The process's umask (reading it means setting it: it is put back at once).
mode_t CurrentUmask() {
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

class PosixFileSystem : public FileSystem {
 public:
  std::unique_ptr<File> Open(const std::string& path, OpenMode mode, int* error) override {
    int flags = O_CLOEXEC;
    std::string name = path;
    switch (mode) {
      case OpenMode::kRead:
        flags |= O_RDONLY;
        name = Resolve(path);
        break;
      case OpenMode::kReadWrite:
        flags |= O_RDWR;
        name = Resolve(path);
        break;
      case OpenMode::kCreate:
        flags |= O_RDWR | O_CREAT | O_TRUNC;
        name = Resolve(path);
        break;
      case OpenMode::kCreateNew:
        // The path is taken as spelled, without Resolve, and O_EXCL makes open fail with EEXIST
        // when the name is already there, even as a symbolic link.
        flags |= O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW;
        break;
    }
    // A kCreateNew file starts with access for its owner alone; SetAttributes can change that
    // later.
    int fd = ::open(name.c_str(), flags, mode == OpenMode::kCreateNew ? 0600 : 0644);
    if (fd < 0) {
      if (error) *error = errno;
      return nullptr;
    }
    return std::make_unique<PosixFile>(fd);
  }

  bool Exists(const std::string& path) override {
    struct stat st;
    return ::stat(Resolve(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
  }

  bool Rename(const std::string& from, const std::string& to, int* error) override {
    // Both names are resolved, so renaming to "data.txt" where only "DATA.TXT" exists replaces
    // that file and keeps its spelling.
    if (::rename(Resolve(from).c_str(), Resolve(to).c_str()) != 0) {
      if (error) *error = errno;
      return false;
    }
    return true;
  }

  bool Remove(const std::string& path, int* error) override {
    if (::unlink(Resolve(path).c_str()) != 0) {
      if (error) *error = errno;
      return false;
    }
    return true;
  }

  FileAttributes AttributesOf(const std::string& path) override {
    struct stat st;
    if (::stat(Resolve(path).c_str(), &st) != 0) return {};
    // The mask keeps the permission, set-id and sticky bits and drops the file type, so
    // SetAttributes can hand the value to chmod.
    return FileAttributes{true, static_cast<uint32_t>(st.st_mode & 07777), st.st_uid, st.st_gid};
  }

  bool SetAttributes(const std::string& path, const FileAttributes& attributes,
                     int* error) override {
    const std::string name = Resolve(path);
    // Without attributes to copy, the file gets the usual bits of a new one: with umask 022, 0666
    // becomes 0644.
    mode_t bits = 0666 & ~CurrentUmask();
    if (attributes.present) {
      // Owner and group first: a change of owner clears the set-id bits that chmod then gives.
      // Where the owner cannot be given (not the super-user), the group alone may be.
      // Where neither can be given, the file stays the process's own.
      const bool given = ::chown(name.c_str(), attributes.owner, attributes.group) == 0 ||
                         ::chown(name.c_str(), static_cast<uid_t>(-1), attributes.group) == 0;
      (void)given;
      bits = static_cast<mode_t>(attributes.mode);
    }
    if (::chmod(name.c_str(), bits) != 0) {
      if (error) *error = errno;
      return false;
    }
    return true;
  }

  std::string Resolve(const std::string& path) override {
    struct stat st;
    // An exact match wins. Otherwise the folder is searched for the name in another case and the
    // first entry met is taken, in whatever order readdir gives. Only the last part of the path is
    // matched this way. With no match the path comes back unchanged, so that a create uses the
    // caller's spelling.
    if (path.empty() || ::stat(path.c_str(), &st) == 0) return path;
    std::string dir, name;
    SplitPath(path, &dir, &name);
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (d == nullptr) return path;
    std::string found = path;
    while (dirent* entry = ::readdir(d)) {
      if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
        found = dir + entry->d_name;
        break;
      }
    }
    ::closedir(d);
    return found;
  }
};

}  // namespace

FileSystem& DefaultFileSystem() {
  static PosixFileSystem fs;
  return fs;
}

FileSystem& Files() {
  return PlatformGlobals().fileSystem ? *PlatformGlobals().fileSystem : DefaultFileSystem();
}

void SetFileSystem(FileSystem* fs) {
  // Only the pointer is kept, so the caller's object must live until another is set.
  PlatformGlobals().fileSystem = fs;
}

std::unique_ptr<File> CreateFreshFile(const std::string& path, int* error) {
  int ignored = 0;
  // The error is dropped because a missing file is no obstacle; a file of this exact name that
  // could not be removed makes the kCreateNew open fail instead.
  Files().Remove(path, &ignored);
  return Files().Open(path, OpenMode::kCreateNew, error);
}

}  // namespace kavelo
