#pragma once
// A screen for the dispatch tests that writes what it is asked to do into a log; the record
// window counts as shown unless a test says otherwise.

#include <string>
#include <vector>

#include "app/command_dispatch.h"

namespace kavelo {

class FakeScreen : public ShellScreen {
 public:
  bool RecordWindowShown() const override { return recordWindowShown; }
  void RefreshRecordWindow() override { log.push_back("refresh"); }
  void ShowNothingToChange() override { log.push_back("nothing to change"); }
  void ShowHelpFileMissing() override { log.push_back("help file missing"); }
  void RedrawAll() override { log.push_back("redraw"); }
  std::vector<std::string> log;
  bool recordWindowShown = true;
};

}  // namespace kavelo
