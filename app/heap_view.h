#pragma once
// THeapView: the free heap memory in bytes, right-aligned in 9 columns of the status line
// row ending one column before the right edge. Update (called from Idle) redraws it when the
// value has changed.
//
// Free heap memory here is what the C library's allocator holds free inside the memory it
// has taken from the system (mallinfo2's fordblks): the bytes the program can still allocate
// without asking the system for more, the nearest thing to the free heap of a program with a
// fixed heap. A value above 999,999,999 shows as 999999999 so that it keeps within the 9
// columns.

#include <cstdint>
#include <functional>

#include "tv/view.h"

namespace kavelo {

class THeapView : public TView {
 public:
  static constexpr int kWidth = 9;
  static constexpr uint64_t kMaxShown = 999'999'999;

  // freeBytes measures the free heap; the default is the allocator's count above.
  explicit THeapView(const TRect& bounds, std::function<uint64_t()> freeBytes = FreeHeapBytes);

  void Draw() override;
  // Colour 1: the status line's normal text.
  const TPalette& GetPalette() const override;
  // Measures again; redraws when the value changed.
  void Update();

  static uint64_t FreeHeapBytes();

 private:
  std::function<uint64_t()> freeBytes_;
  uint64_t shown_;
};

// The bounds of the heap view in the application's extent: bottom row, the 9 columns that end
// one column before the right edge.
TRect HeapBounds(const TRect& extent);

}  // namespace kavelo
