// The record window while a list is printed: a resize redraws the screen during the print, and
// the record window still shows the CD the user stands on, during the print and after it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "platform/memory_console.h"
#include "platform/printer_target.h"
#include "print/list_sort.h"
#include "print/print_lists.h"
#include "record/record_window.h"
#include "store/settings_file.h"
#include "store/store_fixture.h"
#include "tv/application.h"

namespace kavelo {
namespace {

// A printer that notes the screen when the bytes come, the print still running.
class ScreenNotingPort : public PrinterPort {
 public:
  ScreenNotingPort(const MemoryConsole& console, std::vector<std::string>& screens)
      : console_(console), screens_(screens) {}
  bool Open() override { return true; }
  bool Ready() override { return true; }
  bool Write(std::string_view) override {
    screens_.push_back(TitelRow(console_));
    return true;
  }
  void Close() override {}

  // The record window's row of the title, from its label on.
  static std::string TitelRow(const MemoryConsole& console) {
    for (int y = 0; y < console.Height(); ++y) {
      const std::string row = console.RowText(y);
      const std::size_t at = row.find("CD-Titel:");
      if (at != std::string::npos) return row.substr(at);
    }
    return "";
  }

 private:
  const MemoryConsole& console_;
  std::vector<std::string>& screens_;
};

class PrintRecordWindowTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    OpenAll();
    CatalogSettings() = SettingsRecord{};
    // In title order the print passes Apfel first and ends on Zebra; the user is on Mond.
    AddCd(1, "Zebra");
    AddCd(2, "Apfel");
    AddCd(3, "Mond");
    SetConsole(&console_);
    app_ = std::make_unique<TApplication>();
    Select(kCdArea);
    FIND(Number(3));
    ShowRecordWindow();
    TProgram::application->DrawView();
    SetPrinterTargetFactory(
        [this] { return std::make_unique<ScreenNotingPort>(console_, duringPrint_); });
  }
  void TearDown() override {
    SetPrinterTargetFactory(nullptr);
    app_.reset();
    StoreTest::TearDown();
  }

  MemoryConsole console_;
  std::unique_ptr<TApplication> app_;
  std::vector<std::string> duringPrint_;
};

TEST_F(PrintRecordWindowTest, AResizeDuringThePrintShowsTheUsersCd) {
  ASSERT_NE(ScreenNotingPort::TitelRow(console_).find("Mond"), std::string::npos);
  console_.Resize(90, 28);  // taken when the print looks at the keyboard
  PrintCdRange(1, 3, kSortByTitle);
  ASSERT_EQ(console_.PendingEvents(), 0u);
  ASSERT_FALSE(duringPrint_.empty());
  for (const std::string& row : duringPrint_) {
    EXPECT_NE(row.find("Mond"), std::string::npos) << row;
  }
  const std::string after = ScreenNotingPort::TitelRow(console_);
  EXPECT_NE(after.find("Mond"), std::string::npos) << after;
  EXPECT_EQ(RecNo(), 3);
}

TEST_F(PrintRecordWindowTest, TheSongListKeepsItToo) {
  console_.Resize(90, 28);
  PrintSongRange(1, 3);
  ASSERT_FALSE(duringPrint_.empty());
  for (const std::string& row : duringPrint_) {
    EXPECT_NE(row.find("Mond"), std::string::npos) << row;
  }
  EXPECT_NE(ScreenNotingPort::TitelRow(console_).find("Mond"), std::string::npos);
}

}  // namespace
}  // namespace kavelo
