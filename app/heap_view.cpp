/*
 * Shows a byte count supplied by a callable, right-aligned in one row, and redraws only when the
 * count changes.
 */
#include "app/heap_view.h"

#include <malloc.h>

#include <algorithm>
#include <string>

namespace kavelo {

namespace {

constexpr uint8_t kTextColor = 1;

}  // namespace

// The callable is invoked during construction, so it must not be empty.
THeapView::THeapView(const TRect& bounds, std::function<uint64_t()> freeBytes)
    : TView(bounds), freeBytes_(std::move(freeBytes)), shown_(freeBytes_()) {}

void THeapView::Draw() {
  std::string text = std::to_string(std::min(shown_, kMaxShown));
  TDrawBuffer b;
  b.MoveChar(0, ' ', MapColor(kTextColor), size.x);
  // Six digits in 9 columns start at column 3; text wider than the view starts at 0.
  int start = std::max(0, size.x - static_cast<int>(text.size()));
  b.MoveStr(start, text, MapColor(kTextColor), size.x - start);
  WriteLine(0, 0, size.x, 1, b);
}

const TPalette& THeapView::GetPalette() const {
  static const TPalette palette("\x02");
  return palette;
}

void THeapView::Update() {
  uint64_t now = freeBytes_();
  // Compares the full count, not the capped text.
  if (now == shown_) return;
  shown_ = now;
  DrawView();
}

uint64_t THeapView::FreeHeapBytes() {
  return mallinfo2().fordblks;
}

// With an extent of 80 by 25 the view takes columns 70 to 78 of row 24.
TRect HeapBounds(const TRect& extent) {
  TRect r = extent;
  r.b.x -= 1;
  r.a.x = r.b.x - THeapView::kWidth;
  r.a.y = r.b.y - 1;
  return r;
}

}  // namespace kavelo
