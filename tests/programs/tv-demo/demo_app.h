/*
 * Turns each command it knows into something a test can read off the screen: a menu entry or
 * status key becomes a command event, HandleEvent stores its number in the view inside the window,
 * and that view redraws. The help contexts attached to the menu entries choose both the set of
 * status keys and the hint text. The clock and heap views are refreshed from Idle, and their
 * sources can be passed to the constructor so that a test decides what they show.
 */
#pragma once
// A small application on the window system for the tests: a menu bar with three menus (one
// with a sub-menu), a status line with keys and hints, a numbered window that shows the
// last command the application received, and the clock and heap views. The in-memory tests
// and the tmux tests (through the tv-demo program) drive the same application.

#include <string>

#include "platform/cp437.h"
#include "platform/input_event.h"
#include "tv/application.h"
#include "tv/clock_view.h"
#include "tv/desktop.h"
#include "tv/heap_view.h"
#include "tv/menu_bar.h"
#include "tv/status_line.h"
#include "tv/window.h"

namespace kavelo::demo {

inline constexpr uint16_t cmAbout = 102;
inline constexpr uint16_t cmNew = 105;
inline constexpr uint16_t cmOpen = 106;
inline constexpr uint16_t cmCopy = 107;
inline constexpr uint16_t cmToggleCopy = 108;
inline constexpr uint16_t cmOne = 110;
inline constexpr uint16_t cmTwo = 111;

// Contexts must stay within 1100 to 1299, the range of the second status definition in
// InitStatusLine; one outside it would not get that definition.
inline constexpr uint16_t hcFile = 1100;
inline constexpr uint16_t hcNew = 1101;
inline constexpr uint16_t hcOpen = 1102;
inline constexpr uint16_t hcMore = 1103;
inline constexpr uint16_t hcQuit = 1108;
inline constexpr uint16_t hcEdit = 1200;
inline constexpr uint16_t hcCopy = 1201;
inline constexpr uint16_t hcToggle = 1202;

// The window's text: the last command received.
class TCommandView : public TView {
 public:
  explicit TCommandView(const TRect& bounds) : TView(bounds) { growMode = gfGrowHiX; }
  // Blanks fill the row first, so a shorter number leaves nothing of a longer one behind. "Befehl:
  // 105" then covers columns 1 to 11.
  void Draw() override {
    TDrawBuffer b;
    b.MoveChar(0, ' ', MapColor(6), size.x);
    b.MoveStr(1, "Befehl: " + std::to_string(lastCommand), MapColor(6));
    WriteLine(0, 0, size.x, size.y, b);
  }
  int lastCommand = 0;
};

class TDemoStatusLine : public TStatusLine {
 public:
  using TStatusLine::TStatusLine;
  std::string Hint(uint16_t helpCtx) override {
    switch (helpCtx) {
      case hcFile:
        return "Datei-Men\x81";
      case hcNew:
        return "Neue Datei anlegen";
      case hcOpen:
        // The literal is split because f is a hexadecimal digit and would otherwise be read as
        // part of the escape before it.
        return "Datei \x94"
               "ffnen";
      case hcQuit:
        return "Programm beenden";
      case hcCopy:
        return "Auswahl kopieren";
      default:
        return {};
    }
  }
};

class TDemoApp : public TApplication {
 public:
  // The Init functions are static because the base constructor needs them before the members of
  // this class exist.
  explicit TDemoApp(TimeSource time = LocalTimeOfDay, HeapSource heap = FreeHeapBytes)
      : TApplication(
            TProgInit{&TDemoApp::InitStatusLine, &TDemoApp::InitMenuBar, &TProgram::InitDeskTop}) {
    auto* window = new TWindow(TRect(5, 2, 45, 12), "Fenster", 1);
    // The window is 40 by 10, so its extent shrinks to (1, 1)-(39, 9) inside the frame and is then
    // cut to a single row, (1, 1)-(39, 2).
    TRect inner = window->GetExtent();
    inner.Grow(-1, -1);
    inner.b.y = inner.a.y + 1;
    commandView = new TCommandView(inner);
    window->Insert(commandView);
    InsertWindow(window);
    // The clock takes the last nine columns of the top row, over the menu bar. The heap view takes
    // nine columns of the bottom row but stops one short of the right edge: columns 70 to 78 on a
    // screen 80 wide.
    TRect r = GetExtent();
    r.a.x = r.b.x - 9;
    r.b.y = r.a.y + 1;
    clock = new TClockView(r, std::move(time));
    Insert(clock);
    r = GetExtent();
    r.b.x -= 1;
    r.a.x = r.b.x - 9;
    r.a.y = r.b.y - 1;
    heapView = new THeapView(r, std::move(heap));
    Insert(heapView);
  }

  static TMenuBar* InitMenuBar(TRect r) {
    r.b.y = r.a.y + 1;
    TMenu menu;
    menu.items = {
        SubMenu("~\xF0~", hcNoContext, {MenuItem("~\x9A~ber", cmAbout, kb::kNoKey)}),
        SubMenu("~D~atei", hcFile,
                {MenuItem("~N~eu", cmNew, kb::kF5, hcNew, "F5"),
                 MenuItem("\x99"
                          "~f~fnen",
                          cmOpen, kb::kF3, hcOpen, "F3"),
                 MenuLine(),
                 SubMenu("~W~eitere", hcMore,
                         {MenuItem("~E~ins", cmOne, kb::kNoKey),
                          MenuItem("~Z~wei", cmTwo, kb::kNoKey)}),
                 MenuLine(), MenuItem("~E~nde", cmQuit, kb::kAltX, hcQuit, "Alt-X")}),
        SubMenu("~B~earbeiten", hcEdit,
                {MenuItem("~K~opieren", cmCopy, kb::kF7, hcCopy, "F7"),
                 MenuItem("~U~mschalten", cmToggleCopy, kb::kNoKey, hcToggle)}),
    };
    return new TMenuBar(r, std::move(menu));
  }

  static TStatusLine* InitStatusLine(TRect r) {
    r.a.y = r.b.y - 1;
    TStatusDef desk{0,
                    0,
                    {{"~F1~ Hilfe", kb::kF1, cmHelp},
                     {"~F5~ Neu", kb::kF5, cmNew},
                     {"~F7~ Kopieren", kb::kF7, cmCopy},
                     {"~F10~ Men\x81", kb::kF10, cmMenu},
                     {"~Alt-X~ Ende", kb::kAltX, cmQuit}}};
    // While a menu entry with its own context is current, the line offers Alt-X alone; the first
    // definition covers context 0 only.
    TStatusDef menus{1100, 1299, {{"~Alt-X~ Ende", kb::kAltX, cmQuit}}};
    return new TDemoStatusLine(r, {desk, menus});
  }

  // The base class goes first, so just the commands it leaves over are recorded. Commands not
  // listed here stay uncleared.
  void HandleEvent(TEvent& event) override {
    TApplication::HandleEvent(event);
    if (event.what != evCommand) return;
    const uint16_t command = event.message.command;
    switch (command) {
      case cmToggleCopy:
        // Choosing the entry flips the state of cmCopy, then falls through so that 108 itself is
        // shown as the last command.
        if (CommandEnabled(cmCopy)) {
          DisableCommand(cmCopy);
        } else {
          EnableCommand(cmCopy);
        }
        [[fallthrough]];
      case cmHelp:
      case cmAbout:
      case cmNew:
      case cmOpen:
      case cmCopy:
      case cmOne:
      case cmTwo:
        commandView->lastCommand = command;
        commandView->DrawView();
        ClearEvent(event);
        break;
      default:
        break;
    }
  }

  void Idle() override {
    TApplication::Idle();
    clock->Update();
    heapView->Update();
  }

  TCommandView* commandView = nullptr;
  TClockView* clock = nullptr;
  THeapView* heapView = nullptr;
};

}  // namespace kavelo::demo
