#include "app/catalog_app.h"

#include "app/clock_view.h"
#include "app/heap_view.h"
#include "app/palettes.h"

namespace kavelo {

TCatalogApp::TCatalogApp() {
  clock = new TClockView(ClockBounds(GetExtent()));
  Insert(clock);
  heap = new THeapView(HeapBounds(GetExtent()));
  Insert(heap);
}

void TCatalogApp::GetEvent(TEvent& event) {
  TApplication::GetEvent(event);
}

const TPalette& TCatalogApp::GetPalette() const {
  return CurrentAppPalette();
}

void TCatalogApp::HandleEvent(TEvent& event) {
  TApplication::HandleEvent(event);
}

void TCatalogApp::Idle() {
  TApplication::Idle();
  clock->Update();
  heap->Update();
}

}  // namespace kavelo
