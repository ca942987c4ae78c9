#include "app/help_file_name.h"

#include "platform/dos_services.h"

namespace kavelo {

namespace {

constexpr const char* kHelpFile = "CDHELP.HLP";
// The executable's name that DOS 2 searches along PATH.
constexpr const char* kExecutableName = "TONIX.EXE";
// The first DOS version that tells a program its own path.
constexpr int kFirstDosWithOwnPath = 3;
// Where `make install` puts the help file, seen from the executable's folder (bin/ beside
// share/ under the installation prefix).
constexpr const char* kInstalledHelpFolder = "../share/kavelo";

// The directory part of a path without its trailing separator (the root keeps its own);
// empty for a bare name.
std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return std::string();
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

std::string HelpFileName() {
  std::string program = DosVersion().major < kFirstDosWithOwnPath
                            ? FileSearch(kExecutableName, PathVariable())
                            : OwnExecutablePath();
  const std::string folder = DirectoryOf(program);
  std::string found = FileSearchBeside(kHelpFile, folder);
  if (found.empty() && !folder.empty()) {
    const std::string installed = folder + (folder == "/" ? "" : "/") + kInstalledHelpFolder;
    found = FileSearchBeside(kHelpFile, installed);
  }
  return found;
}

}  // namespace kavelo
