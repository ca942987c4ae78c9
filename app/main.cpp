// Kavelo, CD - Verwaltung: the catalogue of a CD collection in the current folder.
//
// The command line: kavelo [DIR] (the catalogue in DIR, else in the current folder),
// --help, --version. Start: a folder without any of the three tables is refused with the
// command that makes a catalogue; the folder lock (one copy per folder) and the change lock
// (platform/change_lock.h), the engine switches, the terminal, then the
// catalogue (tables, position, palette), the application with the about box, the event loop
// until Alt-X. Every end runs the exit chain, whose head is the catalogue's exit handler; an
// engine error shows the engine's error screen and ends with the error's number.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/about_box.h"
#include "app/catalog_app.h"
#include "app/command_line.h"
#include "app/startup.h"
#include "engine/engine_error.h"
#include "engine/error_screen.h"
#include "platform/change_lock.h"
#include "platform/cp437.h"
#include "platform/exit_chain.h"
#include "platform/folder_lock.h"
#include "platform/system_error_text.h"
#include "platform/terminal_console.h"
#include "platform/user_wait.h"
#include "record/record_window.h"
#include "store/catalogue_lock.h"
#include "store/engine_defaults.h"

namespace kavelo {
namespace {

constexpr int kRefusedExitCode = 1;

int RunCatalogue() {
  StartCatalogue();
  TCatalogApp app;
  ShowRecordWindow();
  ShowStartNotices();
  ShowAboutBox();
  app.Run();
  return 0;
}

}  // namespace
}  // namespace kavelo

int main(int argc, char** argv) {
  using namespace kavelo;
  std::vector<std::string> args(argv + 1, argv + argc);
  ProgramCall call = ParseProgramCall(args);
  switch (call.kind) {
    case ProgramCall::Kind::kHelp:
      std::fputs(ProgramHelpText().c_str(), stdout);
      return 0;
    case ProgramCall::Kind::kVersion:
      std::fputs(ProgramVersionText().c_str(), stdout);
      return 0;
    case ProgramCall::Kind::kUsageError:
      std::fputs(ProgramUsageError(args).c_str(), stderr);
      return kUsageExitCode;
    case ProgramCall::Kind::kRun:
      break;
  }
  if (!call.folder.empty() && ::chdir(call.folder.c_str()) != 0) {
    std::fprintf(stderr, "kavelo: Der Ordner %s ist nicht zu öffnen (%s).\n", call.folder.c_str(),
                 Cp437ToUtf8(SystemErrorText(errno)).c_str());
    return kRefusedExitCode;
  }
  if (MissingTables().size() == 3) {
    std::fputs(NoCatalogueText().c_str(), stderr);
    return kUsageExitCode;
  }
  FolderLock lock;
  std::error_code ignored;
  const std::string folder = std::filesystem::current_path(ignored).string();
  if (std::optional<std::string> refusal = LockCatalogue(lock, folder.empty() ? "." : folder)) {
    std::fprintf(stderr, "%s\n", Cp437ToUtf8(*refusal).c_str());
    return kRefusedExitCode;
  }
  // Readers (kavelo-db check, export) see the files only while the program waits for the
  // user; every change it makes is on the files by then.
  ChangeLock changeLock;
  int lockError = 0;
  if (!changeLock.OpenForWriter(".", &lockError)) {
    std::fprintf(stderr, "kavelo: %s ist nicht anzulegen (%s).\n", kChangeLockName,
                 Cp437ToUtf8(SystemErrorText(lockError)).c_str());
    return kRefusedExitCode;
  }
  changeLock.HoldExclusive();
  SetUserWaitHooks(
      {[&changeLock] { changeLock.Release(); }, [&changeLock] { changeLock.HoldExclusive(); }});
  EngineDefaults();
  std::unique_ptr<TerminalConsole> console;
  try {
    console = TerminalConsole::OpenTty();
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return kRefusedExitCode;
  }
  SetConsole(console.get());
  int code = 0;
  try {
    code = RunCatalogue();
  } catch (const EngineError& e) {
    code = ReportEngineError(e);
  }
  ExitProgram(code);
}
