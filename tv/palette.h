#pragma once
// TPalette: a view's colour map. Entry n (counted from 1) of a view's palette is the index
// in its owner's palette that the view's colour n stands for; the application's palette
// holds the attributes themselves. An empty palette passes indexes through unchanged.

#include <cstdint>
#include <string>
#include <string_view>

namespace kavelo {

class TPalette {
 public:
  TPalette() = default;
  explicit TPalette(std::string_view entries) : entries_(entries) {}

  int Size() const { return static_cast<int>(entries_.size()); }
  bool IsEmpty() const { return entries_.empty(); }
  // Entry index (1..Size()).
  uint8_t operator[](int index) const {
    return static_cast<uint8_t>(entries_[static_cast<std::size_t>(index - 1)]);
  }
  const std::string& Entries() const { return entries_; }
  bool operator==(const TPalette&) const = default;

 private:
  std::string entries_;
};

// The attribute shown for a colour that no palette maps (blinking white on red).
inline constexpr uint8_t kErrorAttr = 0xCF;

}  // namespace kavelo
