/*
 * Computes a window's rectangle by solving x and y separately with the same arithmetic.
 */
#include "tv/window_place.h"

#include <algorithm>

#include "tv/view_flags.h"

namespace kavelo {

namespace {

struct Span {
  int at;
  int length;
};

// One axis of the rules in the header.
Span PlaceOnAxis(Span design, int limit, bool centred, int designDesk, int desk) {
  Span s = design;
  if (desk > designDesk) {
    // A limit below the design length never shrinks the window. Length 40, limit 60, desk 100
    // gives length 60 at 20.
    s.length = std::max(design.length, std::min(limit, desk));
    s.at = (desk - s.length) / 2;
    return s;
  }
  if (centred) s.at = (desk - s.length) / 2;
  if (s.at + s.length > desk) s.at = desk - s.length;
  // Must follow the edge shift: length 30 on desk 20 gives -10, raised to 0, and the far end
  // overhangs.
  s.at = std::max(s.at, 0);
  return s;
}

}  // namespace

TRect WindowPlace(const TRect& design, TPoint growLimit, uint16_t options, TPoint owner,
                  TPoint designSize) {
  const Span x = PlaceOnAxis({design.a.x, design.Width()}, growLimit.x, (options & ofCenterX) != 0,
                             designSize.x, owner.x);
  const Span y = PlaceOnAxis({design.a.y, design.Height()}, growLimit.y, (options & ofCenterY) != 0,
                             designSize.y, owner.y);
  return TRect(x.at, y.at, x.at + x.length, y.at + y.length);
}

}  // namespace kavelo
