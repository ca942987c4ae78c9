#pragma once
// A screen for the dispatch tests that writes what it is asked to do into a log.

#include <string>
#include <vector>

#include "app/command_dispatch.h"

namespace kavelo {

class FakeScreen : public ShellScreen {
 public:
  void RefreshRecordWindow() override { log.push_back("refresh"); }
  void ShowNothingToChange() override { log.push_back("nothing to change"); }
  void ShowHelpFileMissing() override { log.push_back("help file missing"); }
  void RedrawAll() override { log.push_back("redraw"); }
  std::vector<std::string> log;
};

}  // namespace kavelo
