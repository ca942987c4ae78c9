#pragma once
// TCatalogApp: the application object of the catalogue. It builds the window system's
// application with the catalogue's menu bar and status line, adds the clock view (last 9
// columns of the menu bar row) and the heap view (9 columns of the status line row ending one
// column before the right edge), takes its colours from the palette chosen in
// PaletteChoice() whatever the screen mode, and hands events to the catalogue's help step,
// mouse filter and command dispatch.

#include "app/shell_screen.h"
#include "tv/application.h"

namespace kavelo {

class TClockView;
class THeapView;

class TCatalogApp : public TApplication {
 public:
  TCatalogApp();

  // The window system's event, then the help request and the mouse filter.
  void GetEvent(TEvent& event) override;
  // The application palette of PaletteChoice().PaletteIndex (palette 0 outside 0..4).
  const TPalette& GetPalette() const override;
  // The inherited handling, then the catalogue's commands and navigation keys.
  void HandleEvent(TEvent& event) override;
  // The inherited idle work, then the clock and the heap view.
  void Idle() override;
  // "Not enough memory available to complete operation." in an error box with OK.
  void OutOfMemory() override;

  TClockView* clock = nullptr;
  THeapView* heap = nullptr;

 private:
  TvShellScreen screen_;
};

}  // namespace kavelo
