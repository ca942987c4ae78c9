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
};

// The real files of the machine.
FileSystem& DefaultFileSystem();

// The file system the engine and the store use: DefaultFileSystem() unless a test has set
// another one. SetFileSystem(nullptr) goes back to the default.
FileSystem& Files();
void SetFileSystem(FileSystem* fs);

}  // namespace kavelo
