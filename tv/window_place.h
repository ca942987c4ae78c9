#pragma once
// Where a window goes in its owner. Every window has its own place and size in its owner on
// the 80x25 screen (the design size: kDesignDesk, the 80x23 cells between menu bar and status
// line, for the desktop; kDesignScreen for the application itself, which holds the help
// window); in an owner of another size the place follows these rules, one axis at a time:
//   - in an owner as large as the design size the window keeps its own place (centred when
//     its options ask for it);
//   - in a smaller one (80x24: one row less) a window that would cross the edge moves back
//     by the missing cells, never beyond the top or left edge: a window that would overlap
//     the status line at 24 rows moves up by that row;
//   - in a larger one the window grows towards the owner's size up to its grow limit
//     (windows that keep their size have their own size as the limit) and is centred.

#include <cstdint>

#include "tv/rect.h"

namespace kavelo {

inline constexpr TPoint kDesignDesk{80, 23};
inline constexpr TPoint kDesignScreen{80, 25};

// The bounds of a window made for design (its place in an owner of size designSize), growing
// up to growLimit, with the options' ofCenterX and ofCenterY, in an owner of size owner.
TRect WindowPlace(const TRect& design, TPoint growLimit, uint16_t options, TPoint owner,
                  TPoint designSize = kDesignDesk);

}  // namespace kavelo
