#pragma once
// TCatalogApp: the application object of the catalogue. It adds the clock view (last 9
// columns of the menu bar row) and the heap view (9 columns of the status line row ending one
// column before the right edge) to the window system's application, and takes its colours
// from the palette chosen in PaletteChoice(), whatever the screen mode. Its menu bar and
// status line are the catalogue's; GetEvent adds the help request and the mouse filter,
// HandleEvent the catalogue's commands and navigation (app/catalog_events.h).

#include "tv/application.h"

namespace kavelo {

class TClockView;
class THeapView;

class TCatalogApp : public TApplication {
 public:
  TCatalogApp();

  void GetEvent(TEvent& event) override;
  // The application palette of PaletteChoice().PaletteIndex (palette 0 outside 0..4).
  const TPalette& GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  // The inherited idle work, then the clock and the heap view.
  void Idle() override;
  // The error box "Not enough memory available to complete operation.".
  void OutOfMemory() override;

  TClockView* clock = nullptr;
  THeapView* heap = nullptr;
};

}  // namespace kavelo
