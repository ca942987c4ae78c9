#pragma once
// The five application palettes and the choice among them. Entry n of a palette is the
// attribute of application colour n (the window system's standard layout: 1 desktop, 2-7
// menus and status line, 8-31 windows, 32-63 dialogs, 64 reserved). Palettes 0 to 2 are
// colour schemes, 3 and 4 black and white.

#include <cstdint>

#include "tv/palette.h"

namespace kavelo {

inline constexpr int kAppPaletteCount = 5;
inline constexpr int kAppPaletteSize = 64;

struct PaletteState {
  // Index into the five palettes; set at start from the first record of CDGAD.DBF and
  // changed by the colour choice.
  uint8_t PaletteIndex = 0;
};

// The program's one palette state (in AppGlobals()).
PaletteState& PaletteChoice();

// Palette index (0..4) of the application palettes.
const TPalette& AppPalette(int index);

// The palette of PaletteChoice().PaletteIndex; an index outside 0..4 gives palette 0.
const TPalette& CurrentAppPalette();

// The palette index that a stored palette number selects: the number itself for 0..4, else 0.
uint8_t PaletteIndexFor(int32_t stored);

}  // namespace kavelo
