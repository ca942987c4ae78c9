/*
 * Turns F1 or the help command into a modal help window. HandleHelpRequest opens and checks the
 * file, then hands it over through the viewer, for which RunHelpWindow has the fitting signature.
 * HelpInUse spans the whole request.
 */
#include "app/help.h"

#include "app/help_file_name.h"
#include "platform/file_system.h"
#include "platform/input_event.h"
#include "tv/commands.h"
#include "tv/help_window.h"
#include "tv/program.h"
#include "tv/run_modal.h"

namespace kavelo {

namespace {

bool IsHelpRequest(const TEvent& event) {
  return (event.what == evKeyDown && event.keyDown.keyCode == kb::kF1) ||
         (event.what == evCommand && event.message.command == cmHelp);
}

}  // namespace

void HandleHelpRequest(TEvent& event, uint16_t helpContext, const HelpViewer& viewer,
                       ShellScreen& screen) {
  if (!IsHelpRequest(event) || Help().HelpInUse) return;
  // Set before the viewer runs: while a modal help window is open, a further F1 that reaches this
  // function passes on unchanged instead of opening a second window.
  Help().HelpInUse = true;
  int error = 0;
  std::string name = HelpFileName();
  std::unique_ptr<File> file = name.empty() ? nullptr : Files().Open(name, OpenMode::kRead, &error);
  auto helpFile = std::make_unique<THelpFile>(std::move(file));
  if (!helpFile->Ok()) {
    screen.ShowHelpFileMissing();
  } else {
    if (viewer) viewer(std::move(helpFile), helpContext);
    event.what = evNothing;
  }
  Help().HelpInUse = false;
}

void RunHelpWindow(std::unique_ptr<THelpFile> helpFile, uint16_t helpContext) {
  TProgram* app = TProgram::application;
  if (app == nullptr) return;
  auto window = std::make_unique<THelpWindow>(std::move(helpFile), helpContext);
  if (!window->Valid(cmValid)) return;
  RunModal(std::move(window), Placement::kCentred, {}, app);
}

}  // namespace kavelo
