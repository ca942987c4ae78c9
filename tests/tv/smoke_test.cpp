/*
 * Runs one application with a window and a dialog on an in-memory console and checks the cells
 * they leave there.
 */
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/memory_console.h"
#include "tv/application.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/menu_bar.h"
#include "tv/status_line.h"

namespace kavelo {
namespace {

TEST(Smoke, AppDrawsAndQuits) {
  MemoryConsole console;
  SetConsole(&console);
  {
    TApplication app;
    app.InsertWindow(new TWindow(TRect(5, 3, 40, 12), "Test", 1));
    app.InsertWindow(new TDialog(TRect(20, 6, 60, 16), "Dialog"));
    // Queued before Run, since nothing else in this test would end the event loop.
    console.PushKey(kb::kAltX);
    app.Run();
    EXPECT_EQ(console.RowText(1, 0, 5), "\xB0\xB0\xB0\xB0\xB0");
    std::string row = console.RowText(4);
    EXPECT_NE(row.find("Test"), std::string::npos) << row;
    for (int y = 0; y < 25; ++y) printf("%s\n", Cp437ToUtf8(console.RowText(y)).c_str());
  }
  SetConsole(nullptr);
}

}  // namespace
}  // namespace kavelo
