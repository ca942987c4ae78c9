#pragma once
// THeapView: the free heap memory in bytes, right-aligned in its columns. Update (called
// from the application's Idle) asks the source and redraws when the value changed. A value
// too wide for the columns shows as the largest number that fits.

#include <cstddef>
#include <functional>
#include <string>

#include "tv/view.h"

namespace kavelo {

using HeapSource = std::function<std::size_t()>;

// Bytes free in the memory allocator's heap.
std::size_t FreeHeapBytes();

class THeapView : public TView {
 public:
  explicit THeapView(const TRect& bounds, HeapSource source = FreeHeapBytes);

  void Draw() override;
  void Update();
  // The text shown, without the blanks in front.
  std::string Text() const;

 private:
  HeapSource source_;
  std::size_t value_;
};

}  // namespace kavelo
