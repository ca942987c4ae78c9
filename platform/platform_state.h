#pragma once
// The platform's program-wide state: the console the program draws on, the file system that
// tests put in place of the real one, the printer target they put in place of the setting,
// the DOS version reported, the exit chain and the hooks around the waits for the user. What signal
// handlers touch (signal_handlers.cpp, terminal_guard.cpp) is not here: a handler may only reach
// plain objects of its own file, and that state belongs to the one terminal of the process, which
// no test resets.

#include <functional>
#include <memory>

#include "platform/dos_services.h"
#include "platform/exit_chain.h"
#include "platform/printer_port.h"
#include "platform/user_wait.h"

namespace kavelo {

class Console;
class FileSystem;

struct ExitChainState {
  ExitProc head = nullptr;
  ExitProc finalCleanup = nullptr;
  bool ran = false;
  bool running = false;
};

struct PlatformState {
  Console* console = nullptr;        // SetConsole
  FileSystem* fileSystem = nullptr;  // SetFileSystem; null: the POSIX file system
  // SetPrinterTargetFactory; empty: the target the setting names.
  std::function<std::unique_ptr<PrinterPort>()> printerTarget;
  DosVersionNumber dosVersion{7, 0};  // SetDosVersion
  ExitChainState exitChain;
  UserWaitHooks userWait;  // SetUserWaitHooks
};

// The program's one platform state; ResetProgramState() puts it back to the values above.
PlatformState& PlatformGlobals();

}  // namespace kavelo
