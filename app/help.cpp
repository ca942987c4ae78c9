#include "app/help.h"

#include "app/help_file_name.h"
#include "platform/input_event.h"
#include "tv/commands.h"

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
  Help().HelpInUse = true;
  int error = 0;
  std::string name = HelpFileName();
  std::unique_ptr<File> file = name.empty() ? nullptr : Files().Open(name, OpenMode::kRead, &error);
  if (!file) {
    screen.ShowHelpFileMissing();
  } else {
    if (viewer) viewer(std::move(file), helpContext);
    event.what = evNothing;
  }
  Help().HelpInUse = false;
}

}  // namespace kavelo
