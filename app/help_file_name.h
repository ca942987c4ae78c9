#pragma once
// Where the context help's file lies: in the current directory, beside the executable, or
// where `make install` puts it.

#include <string>

namespace kavelo {

// The help file's name as found, or empty when it is in none of the places. The current
// directory is searched first, then the executable's directory, then the folder
// ../share/kavelo beside it (the installed layout: PREFIX/bin/kavelo and
// PREFIX/share/kavelo/CDHELP.HLP). Under DOS versions below 3
// the program cannot learn its own path: the executable is then looked for by name in the
// current directory and along PATH, and when it is in neither, the current directory alone
// is searched. Reads DosVersion(), OwnExecutablePath() and PathVariable().
std::string HelpFileName();

}  // namespace kavelo
