#pragma once
// Where the context help's file lies: in the current directory, or beside the executable.

#include <string>

namespace kavelo {

// The help file's name as found, or empty when it is in neither place. The current
// directory is searched first, then the executable's directory. Under DOS versions below 3
// the program cannot learn its own path: the executable is then looked for by name in the
// current directory and along PATH, and when it is in neither, the current directory alone
// is searched. Reads DosVersion(), OwnExecutablePath() and PathVariable().
std::string HelpFileName();

}  // namespace kavelo
