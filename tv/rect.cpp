/*
 * Changes a rectangle in place, corner by corner, and returns it so that calls can be chained.
 */
#include "tv/rect.h"

#include <algorithm>

namespace kavelo {

TRect& TRect::Move(int dx, int dy) {
  a.x += dx;
  a.y += dy;
  b.x += dx;
  b.y += dy;
  return *this;
}

TRect& TRect::Grow(int dx, int dy) {
  a.x -= dx;
  a.y -= dy;
  b.x += dx;
  b.y += dy;
  return *this;
}

// Rectangles apart leave the corners crossed: (0,0)-(2,2) with (5,5)-(8,8) gives (5,5)-(2,2),
// which IsEmpty reports.
TRect& TRect::Intersect(const TRect& r) {
  a.x = std::max(a.x, r.a.x);
  a.y = std::max(a.y, r.a.y);
  b.x = std::min(b.x, r.b.x);
  b.y = std::min(b.y, r.b.y);
  return *this;
}

TRect& TRect::Union(const TRect& r) {
  a.x = std::min(a.x, r.a.x);
  a.y = std::min(a.y, r.a.y);
  b.x = std::max(b.x, r.b.x);
  b.y = std::max(b.y, r.b.y);
  return *this;
}

}  // namespace kavelo
