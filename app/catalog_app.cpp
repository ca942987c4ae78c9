#include "app/catalog_app.h"

#include "app/catalog_events.h"
#include "app/command_table.h"
#include "app/menu_bar.h"
#include "app/palettes.h"
#include "app/shell_screen.h"
#include "app/status_line.h"
#include "tv/clock_view.h"
#include "tv/heap_view.h"

namespace kavelo {

namespace {

constexpr int kGadgetWidth = 9;

// The last 9 columns of the menu bar row.
TRect ClockBounds(TRect r) {
  r.a.x = r.b.x - kGadgetWidth;
  r.b.y = r.a.y + 1;
  return r;
}

// 9 columns of the status line row, ending one column before the right edge.
TRect HeapBounds(TRect r) {
  r.b.x -= 1;
  r.a.x = r.b.x - kGadgetWidth;
  r.a.y = r.b.y - 1;
  return r;
}

}  // namespace

TCatalogApp::TCatalogApp()
    : TApplication(TProgInit{&InitCatalogStatusLine, &InitCatalogMenuBar, &TProgram::InitDeskTop}) {
  clock = new TClockView(ClockBounds(GetExtent()));
  Insert(clock);
  // Free heap memory is what the C library's allocator holds free inside the memory it has
  // taken from the system (mallinfo2's fordblks): the bytes the program can still allocate
  // without asking the system for more, the nearest thing to the free heap of a program with
  // a fixed heap. A value too wide for the 9 columns shows as 999999999.
  heap = new THeapView(HeapBounds(GetExtent()));
  Insert(heap);
  // The base constructor drew the desktop, menu bar and status line before this class's
  // palette was in effect; draw everything again in the palette chosen at start.
  RedrawAll();
}

void TCatalogApp::GetEvent(TEvent& event) {
  TApplication::GetEvent(event);
  CatalogGetEvent(event, CurrentHelpCtx(), RunHelpWindow, screen_);
}

const TPalette& TCatalogApp::GetPalette() const {
  return CurrentAppPalette();
}

void TCatalogApp::HandleEvent(TEvent& event) {
  TApplication::HandleEvent(event);
  CatalogHandleEvent(event, *this, CommandTable(), screen_);
}

void TCatalogApp::Idle() {
  TApplication::Idle();
  clock->Update();
  heap->Update();
}

void TCatalogApp::OutOfMemory() {
  ShowOutOfMemory();
}

}  // namespace kavelo
