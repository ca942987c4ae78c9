// F1 inside a dialog that sets its own help context, on the in-memory screen with the help
// file the build made: the help window opens over the dialog at the dialog's topic, F1 in it
// does nothing, Esc closes it and leaves the dialog open.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "app/catalog_events.h"
#include "app/help.h"
#include "app/help_contexts.h"
#include "fake_screen.h"
#include "platform/cp437.h"
#include "platform/dos_services.h"
#include "platform/input_event.h"
#include "platform/memory_console.h"
#include "tv/application.h"
#include "tv/desktop.h"
#include "tv/dialog.h"

namespace kavelo {
namespace {

namespace fs = std::filesystem;

// Hands out one key each time the program waits, after noting the screen as it is then.
// When the script is over and the program still waits, it sends Esc (noting the overrun)
// until the modal views are closed, so that a test never hangs.
class KeyScriptConsole : public MemoryConsole {
 public:
  bool WaitEvent(InputEvent& event, int timeoutMs) override {
    if (PendingEvents() == 0 && !keys.empty()) {
      std::string screen;
      for (int y = 0; y < Height(); ++y) screen += RowText(y) + "\n";
      screens.push_back(screen);
      PushKey(keys.front());
      keys.pop_front();
    } else if (PendingEvents() == 0 && ++pollsAfterScript_ > kPollLimit) {
      overrun = true;
      pollsAfterScript_ = 0;
      PushKey(kb::kEsc);
    }
    return MemoryConsole::WaitEvent(event, timeoutMs);
  }
  std::deque<uint16_t> keys;
  std::vector<std::string> screens;  // before each key
  bool overrun = false;

 private:
  static constexpr int kPollLimit = 1000;
  int pollsAfterScript_ = 0;
};

// The application's help step with the real help window.
class HelpApp : public TApplication {
 public:
  void GetEvent(TEvent& event) override {
    TApplication::GetEvent(event);
    CatalogGetEvent(event, CurrentHelpCtx(), RunHelpWindow, screen);
  }
  FakeScreen screen;
};

class HelpInDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetHelpState();
    dir_ = fs::temp_directory_path() / ("kavelo_helpdlg_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    fs::copy_file(fs::path(KAVELO_BUILD_DIR) / "CDHELP.HLP", dir_ / "CDHELP.HLP");
    oldCwd_ = fs::current_path();
    fs::current_path(dir_);
    SetConsole(&console_);
  }
  void TearDown() override {
    SetConsole(nullptr);
    fs::current_path(oldCwd_);
    fs::remove_all(dir_);
  }
  static bool Has(const std::string& screen, std::string_view text) {
    return screen.find(text) != std::string::npos;
  }

  fs::path dir_;
  fs::path oldCwd_;
  KeyScriptConsole console_;
};

TEST_F(HelpInDialog, F1ShowsTheDialogsTopicEscClosesTheHelpOnly) {
  HelpApp app;
  auto* dialog = new TDialog(TRect(10, 2, 55, 16), "Drucker");
  dialog->helpCtx = hcPrinterSetup;
  console_.keys = {kb::kF1, kb::kF1, kb::kEsc, kb::kEsc};
  EXPECT_EQ(TProgram::deskTop->ExecView(dialog), cmCancel);
  delete dialog;
  EXPECT_FALSE(console_.overrun) << "the dialog was still open after the script";
  ASSERT_EQ(console_.screens.size(), 4u);
  const std::string_view topic = "Zuerst wählen Sie die Art des Druckers"_cp;
  EXPECT_FALSE(Has(console_.screens[0], topic)) << console_.screens[0];
  for (int i : {1, 2}) {  // after F1, and after F1 inside the help window
    EXPECT_TRUE(Has(console_.screens[i], topic)) << console_.screens[i];
    EXPECT_TRUE(Has(console_.screens[i], "Hilfe")) << console_.screens[i];
  }
  EXPECT_FALSE(Has(console_.screens[3], topic)) << console_.screens[3];
  EXPECT_TRUE(Has(console_.screens[3], "Drucker")) << console_.screens[3];
  EXPECT_TRUE(app.screen.log.empty());
  EXPECT_FALSE(Help().HelpInUse);
}

}  // namespace
}  // namespace kavelo
