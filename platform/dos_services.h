#pragma once
// The operating-system services the program knows from MS-DOS: the version number, its own
// full path, and the search of a file in the current directory and along a list of folders.
// Existence, rename and erase are calls of the file system (platform/file_system.h).

#include <cstdint>
#include <string>

namespace kavelo {

struct DosVersionNumber {
  uint8_t major = 7;
  uint8_t minor = 0;
  bool operator==(const DosVersionNumber&) const = default;
};

// The DOS version this platform reports: 7.0, unless a test has set another.
DosVersionNumber DosVersion();
// For tests of the version-dependent paths; ResetProgramState goes back to 7.0.
void SetDosVersion(DosVersionNumber version);

// The program's own full path (of the running executable); empty when the system does not
// tell it.
std::string OwnExecutablePath();

// Searches name in the current directory and then in each folder of dirList, in order, and
// returns the name under which it was found: name itself (in the spelling on disk) when it
// is in the current directory, otherwise the folder, a '/' unless the folder ends in one,
// and the name. Empty when not found. Folders are separated by ':' (this system's PATH) or
// ';' (the DOS form); empty entries are skipped. A DOS name also finds the same name in
// another case (CDHELP.HLP finds cdhelp.hlp).
std::string FileSearch(const std::string& name, const std::string& dirList);

// The same search with one folder that is taken whole (a ':' or ';' in it is part of its
// name): the current directory first, then folder.
std::string FileSearchBeside(const std::string& name, const std::string& folder);

// The value of the PATH environment variable, or empty.
std::string PathVariable();

}  // namespace kavelo
