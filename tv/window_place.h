#pragma once
// Where a window goes on the desktop. Every window has its own place and size on the desktop
// of an 80x25 screen (kDesignDesk: 80x23 cells between menu bar and status line); on any
// other desktop the place follows these rules, one axis at a time:
//   - on a desktop as large as the design desktop the window keeps its own place (centred
//     when its options ask for it);
//   - on a smaller one (80x24: one row less) a window that would cross the edge moves back
//     by the missing cells, never beyond the top or left edge: a window that would overlap
//     the status line at 24 rows moves up by that row;
//   - on a larger one the window grows towards the desktop's size up to its grow limit
//     (windows that keep their size have their own size as the limit) and is centred.

#include <cstdint>

#include "tv/rect.h"

namespace kavelo {

inline constexpr TPoint kDesignDesk{80, 23};

// The bounds of a window made for design (its place on the design desktop), growing up to
// growLimit, with the options' ofCenterX and ofCenterY, on a desktop of size desk.
TRect WindowPlace(const TRect& design, TPoint growLimit, uint16_t options, TPoint desk);

}  // namespace kavelo
