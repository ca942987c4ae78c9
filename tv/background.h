#pragma once
// TBackground: the desktop's pattern, one character repeated in colour 1.

#include "tv/view.h"

namespace kavelo {

class TBackground : public TView {
 public:
  static constexpr uint8_t kDefaultPattern = 0xB0;  // ░

  TBackground(const TRect& bounds, uint8_t pattern);

  void Draw() override;
  const TPalette& GetPalette() const override;

  uint8_t pattern;
};

}  // namespace kavelo
