#pragma once
// Points and rectangles in cells. A rectangle holds its top-left corner A and its
// bottom-right corner B, with B exclusive: (0,0)-(80,25) is the whole 80x25 screen.
// Views keep their rectangles relative to their owner.

namespace kavelo {

struct TPoint {
  int x = 0;
  int y = 0;

  TPoint& operator+=(const TPoint& p) {
    x += p.x;
    y += p.y;
    return *this;
  }
  TPoint& operator-=(const TPoint& p) {
    x -= p.x;
    y -= p.y;
    return *this;
  }
  friend TPoint operator+(TPoint a, const TPoint& b) { return a += b; }
  friend TPoint operator-(TPoint a, const TPoint& b) { return a -= b; }
  bool operator==(const TPoint&) const = default;
};

struct TRect {
  TPoint a;
  TPoint b;

  TRect() = default;
  TRect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
  TRect(TPoint p1, TPoint p2) : a(p1), b(p2) {}

  // Moves both corners by (dx, dy).
  TRect& Move(int dx, int dy);
  // Moves A by (-dx, -dy) and B by (dx, dy): positive values enlarge.
  TRect& Grow(int dx, int dy);
  // Becomes the common part of both rectangles (empty when they do not meet).
  TRect& Intersect(const TRect& r);
  // Becomes the smallest rectangle that holds both.
  TRect& Union(const TRect& r);

  bool Contains(const TPoint& p) const {
    return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y;
  }
  bool IsEmpty() const { return a.x >= b.x || a.y >= b.y; }
  int Width() const { return b.x - a.x; }
  int Height() const { return b.y - a.y; }
  bool operator==(const TRect&) const = default;
};

}  // namespace kavelo
