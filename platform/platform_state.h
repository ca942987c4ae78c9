#pragma once
// The platform's program-wide state: the console the program draws on, the file system and
// printer port that tests put in place of the real ones, the DOS version reported, and the
// exit chain. What signal handlers touch (signal_handlers.cpp, terminal_guard.cpp) is not
// here: a handler may only reach plain objects of its own file, and that state belongs to
// the one terminal of the process, which no test resets.

#include "platform/dos_services.h"
#include "platform/exit_chain.h"

namespace kavelo {

class Console;
class FileSystem;
class PrinterPort;

struct ExitChainState {
  ExitProc head = nullptr;
  ExitProc finalCleanup = nullptr;
  bool ran = false;
  bool running = false;
};

struct PlatformState {
  Console* console = nullptr;         // SetConsole
  FileSystem* fileSystem = nullptr;   // SetFileSystem; null: the POSIX file system
  PrinterPort* lpt1 = nullptr;        // SetLpt1; null: the file LPT1.PRN
  DosVersionNumber dosVersion{7, 0};  // SetDosVersion
  ExitChainState exitChain;
};

// The program's one platform state; ResetProgramState() puts it back to the values above.
PlatformState& PlatformGlobals();

}  // namespace kavelo
