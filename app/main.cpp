// Kavelo, CD - Verwaltung: the catalogue of a CD collection in the current folder.
//
// Start: the folder lock (one copy per folder), the engine switches, the terminal, then the
// catalogue (tables, position, palette), the application with the about box, the event loop
// until Alt-X. Every end runs the exit chain, whose head is the catalogue's exit handler; an
// engine error shows the engine's error screen and ends with the error's number.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/about_box.h"
#include "app/catalog_app.h"
#include "app/startup.h"
#include "engine/engine_error.h"
#include "engine/error_screen.h"
#include "platform/cp437.h"
#include "platform/exit_chain.h"
#include "platform/folder_lock.h"
#include "platform/terminal_console.h"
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
  ShowAboutBox();
  app.Run();
  return 0;
}

}  // namespace
}  // namespace kavelo

int main() {
  using namespace kavelo;
  FolderLock lock;
  std::error_code ignored;
  const std::string folder = std::filesystem::current_path(ignored).string();
  if (std::optional<std::string> refusal = LockCatalogue(lock, folder.empty() ? "." : folder)) {
    std::fprintf(stderr, "%s\n", Cp437ToUtf8(*refusal).c_str());
    return kRefusedExitCode;
  }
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
