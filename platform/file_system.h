#pragma once
// The operating system's files behind one interface, so that a test can make a read or a
// write fail (disk full, short write, read error) at a chosen point.
//
// Every call that can fail returns false (or null) and leaves the error number (errno
// values: ENOENT, ENOSPC, EIO, ...) where the caller asked for it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace kavelo {

class File {
 public:
  File() = default;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  virtual ~File() = default;

  // Reads up to n bytes at offset into data; *got is the count read (less than n at the end
  // of the file). False on an error, with LastError() set.
  virtual bool ReadAt(uint64_t offset, void* data, std::size_t n, std::size_t* got) = 0;
  // Writes all n bytes at offset. False when not every byte was written (a short write
  // leaves the bytes before it written).
  virtual bool WriteAt(uint64_t offset, const void* data, std::size_t n) = 0;
  virtual bool Size(uint64_t* size) = 0;
  virtual bool Truncate(uint64_t size) = 0;
  // Forces written data to the device.
  virtual bool Sync() = 0;
  // The error number of the last failed call.
  virtual int LastError() const = 0;
};

enum class OpenMode : uint8_t {
  kRead,       // existing file, read only
  kReadWrite,  // existing file, read and write
  kCreate,     // created or truncated to zero, read and write
  // Created exclusively, read and write, readable and writable by the owner only (0600):
  // fails with EEXIST when anything stands at the name, a link too (which is not followed).
  kCreateNew,
};

// Whether mode makes a file.
inline bool CreatesFile(OpenMode mode) {
  return mode == OpenMode::kCreate || mode == OpenMode::kCreateNew;
}

// What a replacement of a file takes over from it.
struct FileAttributes {
  bool present = false;
  uint32_t mode = 0;  // the permission bits (07777)
  uint32_t owner = 0;
  uint32_t group = 0;
};

class FileSystem {
 public:
  FileSystem() = default;
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;
  virtual ~FileSystem() = default;

  // Opens path. For kRead and kReadWrite a DOS name whose exact spelling is missing also
  // finds the same name in another case (CD1.DBF finds cd1.dbf). Null on failure, *error set.
  virtual std::unique_ptr<File> Open(const std::string& path, OpenMode mode, int* error) = 0;
  // True when path names an existing file (with the same case fallback as Open).
  virtual bool Exists(const std::string& path) = 0;
  virtual bool Rename(const std::string& from, const std::string& to, int* error) = 0;
  virtual bool Remove(const std::string& path, int* error) = 0;
  // The name as it exists on disk: path itself, or the same name in another case, or path
  // unchanged when neither exists.
  virtual std::string Resolve(const std::string& path) = 0;
  // The permission bits, owner and group of path (present false when it does not exist, or
  // for a file system that keeps none: the default).
  virtual FileAttributes AttributesOf(const std::string& path) {
    (void)path;
    return {};
  }
  // Gives path the attributes when they are present, else the permission bits a newly created
  // file gets (0666 less the umask). An owner or group the process may not give stays as it
  // is. False when the permission bits cannot be set, *error set. A file system without
  // permissions and owners does nothing (the default).
  virtual bool SetAttributes(const std::string& path, const FileAttributes& attributes,
                             int* error) {
    (void)path;
    (void)attributes;
    (void)error;
    return true;
  }
  // Gives path, which is about to replace model, the attributes of model.
  bool KeepAttributes(const std::string& path, const std::string& model, int* error) {
    return SetAttributes(path, AttributesOf(model), error);
  }
};

// The real files of the machine.
FileSystem& DefaultFileSystem();

// The file system the engine and the store use: DefaultFileSystem() unless a test has set
// another one. SetFileSystem(nullptr) goes back to the default.
FileSystem& Files();
void SetFileSystem(FileSystem* fs);

// Creates path on Files() for a work file or a replacement written beside the file it is
// to replace: whatever is left at the name (a file of an earlier run, or a link, which is
// removed itself and never followed) is removed first, then the file is created exclusively
// (kCreateNew, mode 0600). Null on failure, *error set (EEXIST when the name could not be
// cleared).
std::unique_ptr<File> CreateFreshFile(const std::string& path, int* error);

}  // namespace kavelo
