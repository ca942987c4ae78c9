/*
 * Shows a number polled from a replaceable source, caching the last value so that Update redraws
 * only on a change. The default source reads the allocator's free byte count.
 */
#include "tv/heap_view.h"

#include <malloc.h>

#include <string>

namespace kavelo {

namespace {
// Colour 2 of the owner: the status line's normal text.
constexpr uint8_t cHeap = 2;
}  // namespace

std::size_t FreeHeapBytes() {
  return mallinfo2().fordblks;
}

// source_ is declared before value_, so it is already filled when value_ calls it.
THeapView::THeapView(const TRect& bounds, HeapSource source)
    : TView(bounds), source_(std::move(source)), value_(source_()) {
  growMode = gfGrowAll;
}

std::string THeapView::Text() const {
  std::string text = std::to_string(value_);
  if (size.x > 0 && static_cast<int>(text.size()) > size.x) {
    // 12345 in four columns becomes 9999.
    text.assign(static_cast<std::size_t>(size.x), '9');
  }
  return text;
}

void THeapView::Draw() {
  TDrawBuffer b;
  const uint8_t attr = MapColor(cHeap);
  b.MoveChar(0, ' ', attr, size.x);
  const std::string text = Text();
  b.MoveStr(size.x - static_cast<int>(text.size()), text, attr);
  WriteLine(0, 0, size.x, 1, b);
}

void THeapView::Update() {
  const std::size_t value = source_();
  if (value == value_) return;
  value_ = value;
  DrawView();
}

}  // namespace kavelo
