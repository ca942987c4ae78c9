/*
 * Answers a few system questions: a version pair kept in the shared platform state, the path of
 * the running executable, the value of PATH, and where a file is found. Both searches try the name
 * as given first and then join it to a folder through one helper, asking the file system behind
 * Files() for existence and for the spelling on disk.
 */
#include "platform/dos_services.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/file_system.h"
#include "platform/platform_state.h"

namespace kavelo {

namespace {

constexpr std::size_t kPathBufferSize = 4096;

}  // namespace

DosVersionNumber DosVersion() {
  return PlatformGlobals().dosVersion;
}

void SetDosVersion(DosVersionNumber version) {
  PlatformGlobals().dosVersion = version;
}

std::string OwnExecutablePath() {
  char buffer[kPathBufferSize];
  // readlink adds no terminating zero, so the string is built from the returned count.
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return std::string();
  return std::string(buffer, static_cast<std::size_t>(n));
}

namespace {

// name in folder, when it is a file there: the folder, a '/' unless it ends in one, and the
// name in its spelling on disk.
std::string FindInFolder(FileSystem& fs, const std::string& name, const std::string& folder) {
  if (folder.empty()) return std::string();
  std::string candidate = folder.back() == '/' ? folder + name : folder + '/' + name;
  return fs.Exists(candidate) ? fs.Resolve(candidate) : std::string();
}

}  // namespace

std::string FileSearch(const std::string& name, const std::string& dirList) {
  if (name.empty()) return std::string();
  FileSystem& fs = Files();
  if (fs.Exists(name)) return fs.Resolve(name);
  std::size_t start = 0;
  // For "/a:/b" the entries are cut at 0 to 2 and 3 to 5; start then becomes 6, past the size 5,
  // and the loop ends.
  while (start <= dirList.size()) {
    std::size_t end = dirList.find_first_of(":;", start);
    if (end == std::string::npos) end = dirList.size();
    std::string found = FindInFolder(fs, name, dirList.substr(start, end - start));
    if (!found.empty()) return found;
    start = end + 1;
  }
  return std::string();
}

std::string FileSearchBeside(const std::string& name, const std::string& folder) {
  if (name.empty()) return std::string();
  FileSystem& fs = Files();
  if (fs.Exists(name)) return fs.Resolve(name);
  return FindInFolder(fs, name, folder);
}

std::string PathVariable() {
  const char* path = std::getenv("PATH");
  return path ? std::string(path) : std::string();
}

}  // namespace kavelo
