/*
 * Composes one row of the pattern in a buffer and has WriteLine repeat it size.y times, so the
 * whole view is covered.
 */
#include "tv/background.h"

namespace kavelo {

TBackground::TBackground(const TRect& bounds, uint8_t pattern) : TView(bounds), pattern(pattern) {
  growMode = gfGrowHiX | gfGrowHiY;
}

const TPalette& TBackground::GetPalette() const {
  static const TPalette kBackground("\x01");
  return kBackground;
}

void TBackground::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, pattern, MapColor(1), size.x);
  WriteLine(0, 0, size.x, size.y, b);
}

}  // namespace kavelo
