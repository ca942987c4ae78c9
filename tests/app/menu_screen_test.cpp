// The menu bar and the status line of the catalogue on the in-memory screen: the hint of
// every highlighted entry, and help asked for while a menu is open.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "app/catalog_events.h"
#include "app/help.h"
#include "app/menu_bar.h"
#include "app/status_line.h"
#include "engine/scratch_folder.h"
#include "fake_screen.h"
#include "platform/cp437.h"
#include "platform/dos_services.h"
#include "platform/memory_console.h"
#include "platform/program_state.h"
#include "tv/application.h"

namespace kavelo {
namespace {

constexpr int kStatusRow = 24;

// An application with the catalogue's menu bar and status line that plays a script of keys:
// whenever it waits for input it notes the status row and the help context, then sends the
// next key. The help step of the catalogue runs in GetEvent.
class ScriptedApp : public TApplication {
 public:
  ScriptedApp(MemoryConsole& console, std::deque<uint16_t> keys)
      : TApplication(
            TProgInit{&InitCatalogStatusLine, &InitCatalogMenuBar, &TProgram::InitDeskTop}),
        console_(console),
        keys_(std::move(keys)) {}

  void Idle() override {
    TApplication::Idle();
    statusRows.push_back(console_.RowText(kStatusRow));
    if (!keys_.empty()) {
      console_.PushKey(keys_.front());
      keys_.pop_front();
    } else {
      // Every key was taken and the program still waits: the script did not end it.
      ranOut = true;
      EndModal(cmCancel);
    }
  }

  void GetEvent(TEvent& event) override {
    TApplication::GetEvent(event);
    uint16_t context = CurrentHelpCtx();
    CatalogGetEvent(
        event, context,
        [this](std::unique_ptr<THelpFile>, uint16_t c) { helpContexts.push_back(c); }, screen);
    if (!screen.log.empty() && helpAsked.size() < screen.log.size()) helpAsked.push_back(context);
  }

  std::vector<std::string> statusRows;
  std::vector<uint16_t> helpContexts;
  std::vector<uint16_t> helpAsked;  // contexts of the help requests without a help file
  FakeScreen screen;
  bool ranOut = false;

 private:
  MemoryConsole& console_;
  std::deque<uint16_t> keys_;
};

bool Contains(const std::vector<std::string>& rows, std::string_view text) {
  for (const std::string& row : rows) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

class MenuScreen : public ::testing::Test {
 protected:
  // DOS 2 with an empty PATH keeps the help file search to the current directory, an empty
  // folder of the test's own: every help request ends at the error box.
  void SetUp() override {
    ResetProgramState();
    SetConsole(&console_);
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    SetDosVersion({2, 11});
    ::setenv("PATH", "", 1);
  }
  void TearDown() override {
    ResetProgramState();
    ::setenv("PATH", oldPath_.c_str(), 1);
  }
  testing::ScratchFolder folder_;
  std::string oldPath_;
  MemoryConsole console_;
};

TEST_F(MenuScreen, EveryHighlightedEntryShowsItsHint) {
  struct Menu {
    uint16_t openKey;
    int entries;
    std::vector<std::string_view> hints;
  };
  const Menu menus[] = {
      {kb::AltLetter('B'),
       8,
       {"CD-Angaben ändern"_cp, "Neue CD eingeben"_cp, "CDs in Tabellenform anzeigen"_cp,
        "Songtitel der aktuellen CD zeigen"_cp, "Datensatz löschen"_cp,
        "Indexdateien neu aufbauen"_cp, "Farbpalette wählen"_cp, "Programm beenden"_cp}},
      {kb::AltLetter('S'),
       6,
       {"Bestimmte CD suchen"_cp, "Songtitel suchen"_cp, "Interpreten suchen"_cp,
        "Interpretensuche fortsetzen"_cp, "Filter auf Tonträger-Art setzen"_cp,
        "Gesetzten Filter ausschalten"_cp}},
      {kb::AltLetter('A'),
       4,
       {"Liste aller erfassten CDs drucken"_cp, "Songtitel bestimmter CDs drucken"_cp,
        "Liste mit Songtiteln eines Interpreten"_cp, "Druckereinstellungen"_cp}},
  };
  for (const Menu& menu : menus) {
    std::deque<uint16_t> keys{menu.openKey};
    for (int i = 1; i < menu.entries; ++i) keys.push_back(kb::kDown);
    keys.push_back(kb::kEsc);
    keys.push_back(kb::kEsc);
    keys.push_back(kb::kAltX);
    ScriptedApp app(console_, keys);
    app.Run();
    for (std::string_view hint : menu.hints) {
      EXPECT_TRUE(Contains(app.statusRows, hint)) << Cp437ToUtf8(hint);
    }
    // Inside a menu the status line shows the end key alone, on the desktop all keys.
    ASSERT_GE(app.statusRows.size(), 3u);
    EXPECT_NE(app.statusRows[1].find("Alt-X Ende"), std::string::npos) << app.statusRows[1];
    EXPECT_EQ(app.statusRows[1].find("F1 Hilfe"), std::string::npos) << app.statusRows[1];
    EXPECT_NE(app.statusRows.back().find("F1 Hilfe"), std::string::npos) << app.statusRows.back();
  }
}

TEST_F(MenuScreen, F1WithAMenuOpenAsksForHelpAtTheHighlightedEntry) {
  ScriptedApp app(console_,
                  {kb::AltLetter('B'), kb::kDown, kb::kF1, kb::kEsc, kb::kEsc, kb::kF1, kb::kAltX});
  app.Run();
  EXPECT_EQ(app.helpAsked, (std::vector<uint16_t>{1102, 0}));
  EXPECT_EQ(app.screen.log, (std::vector<std::string>{"help file missing", "help file missing"}));
}

TEST_F(MenuScreen, AltXWithAMenuOpenEndsTheProgram) {
  const std::deque<uint16_t> scripts[] = {
      {kb::AltLetter('B'), kb::kDown, kb::kAltX},  // a drop-down menu open
      {kb::AltLetter('S'), kb::kAltX},
      {kb::kF10, kb::kAltX},  // the bar alone
  };
  for (const std::deque<uint16_t>& keys : scripts) {
    ScriptedApp app(console_, keys);
    app.Run();
    EXPECT_FALSE(app.ranOut) << "the program went on after Alt-X";
  }
}

}  // namespace
}  // namespace kavelo
