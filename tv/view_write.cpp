// The clipped write of a view's cells. A span of one row travels from the drawing view up
// through its owners to the screen. At each owner it is cut to the owner's clip rectangle
// and split around the visible views in front of the level it comes from; cells that fall
// into the shadow of a view in front get the shadow attribute. A buffered owner keeps a
// copy of every cell that reaches it; while it is locked the cells stop there.

#include <algorithm>
#include <vector>

#include "tv/group.h"
#include "tv/view.h"

namespace kavelo {

namespace {
const Cell* Offset(const Cell* cells, int n) {
  return cells == nullptr ? nullptr : cells + n;
}
}  // namespace

bool TView::PassSpan(const TView* level, int y, int x0, int x1, const Cell* cells, SpanMode mode) {
  TGroup* g = level->owner_;
  if (g == nullptr) {
    // The top of the chain: the screen.
    const int width = HasConsole() ? std::min(level->size.x, TheConsole().Width() - level->origin.x)
                                   : level->size.x;
    const int height = HasConsole()
                           ? std::min(level->size.y, TheConsole().Height() - level->origin.y)
                           : level->size.y;
    if (y < 0 || y >= height) return false;
    if (x0 < 0) {
      cells = Offset(cells, -x0);
      x0 = 0;
    }
    x1 = std::min(x1, width);
    if (x0 >= x1) return false;
    if (mode == SpanMode::kDraw && HasConsole()) {
      TheConsole().Write(x0 + level->origin.x, y + level->origin.y, cells, x1 - x0);
    }
    return true;
  }
  y += level->origin.y;
  x0 += level->origin.x;
  x1 += level->origin.x;
  TRect clip = g->GetExtent();
  if (g->areaClip_) clip.Intersect(g->clip_);
  if (y < clip.a.y || y >= clip.b.y) return false;
  if (x0 < clip.a.x) {
    cells = Offset(cells, clip.a.x - x0);
    x0 = clip.a.x;
  }
  x1 = std::min(x1, clip.b.x);
  if (x0 >= x1) return false;
  return PassFront(g, g->IndexOf(level) + 1, y, x0, x1, cells, mode);
}

bool TView::PassFront(TGroup* g, std::size_t front, int y, int x0, int x1, const Cell* cells,
                      SpanMode mode) {
  for (std::size_t i = front; i < g->subviews_.size(); ++i) {
    const TView* w = g->subviews_[i];
    if (!w->GetState(sfVisible)) continue;
    const TRect r = w->GetBounds();
    if (y >= r.a.y && y < r.b.y && x0 < r.b.x && x1 > r.a.x) {
      // The parts beside the view go on from the same view: they may lie in its shadow.
      bool shown = false;
      if (x0 < r.a.x) shown |= PassFront(g, i, y, x0, r.a.x, cells, mode);
      if (x1 > r.b.x) shown |= PassFront(g, i, y, r.b.x, x1, Offset(cells, r.b.x - x0), mode);
      return shown;
    }
    if (!w->GetState(sfShadow)) continue;
    if (y < r.a.y + kShadowSize.y || y >= r.b.y + kShadowSize.y) continue;
    const int sx0 = y < r.b.y ? r.b.x : r.a.x + kShadowSize.x;
    const int sx1 = r.b.x + kShadowSize.x;
    if (x0 >= sx1 || x1 <= sx0) continue;
    bool shown = false;
    if (x0 < sx0) shown |= PassFront(g, i + 1, y, x0, sx0, cells, mode);
    const int m0 = std::max(x0, sx0);
    const int m1 = std::min(x1, sx1);
    if (cells != nullptr) {
      std::vector<Cell> dark(cells + (m0 - x0), cells + (m1 - x0));
      for (Cell& c : dark) c.attr = kShadowAttr;
      shown |= PassFront(g, i + 1, y, m0, m1, dark.data(), mode);
    } else {
      shown |= PassFront(g, i + 1, y, m0, m1, nullptr, mode);
    }
    if (x1 > sx1) shown |= PassFront(g, i + 1, y, sx1, x1, Offset(cells, sx1 - x0), mode);
    return shown;
  }
  return Deliver(g, y, x0, x1, cells, mode);
}

bool TView::Deliver(TGroup* g, int y, int x0, int x1, const Cell* cells, SpanMode mode) {
  if (g->HasBuffer() && mode != SpanMode::kProbeScreen) {
    if (mode == SpanMode::kProbe) return true;
    std::copy(cells, cells + (x1 - x0),
              g->buffer_.begin() + static_cast<std::ptrdiff_t>(y * g->size.x + x0));
    if (g->lockFlag_ > 0) return true;
  }
  if (!g->GetState(sfVisible)) return false;
  return PassSpan(g, y, x0, x1, cells, mode);
}

bool TView::Exposed() const {
  if (!GetState(sfExposed) || size.x <= 0 || size.y <= 0) return false;
  for (int y = 0; y < size.y; ++y) {
    if (PassSpan(this, y, 0, size.x, nullptr, SpanMode::kProbe)) return true;
  }
  return false;
}

bool TView::CursorExposed() const {
  if (!GetState(sfExposed) || !GetExtent().Contains(cursor)) return false;
  return PassSpan(this, cursor.y, cursor.x, cursor.x + 1, nullptr, SpanMode::kProbeScreen);
}

void TView::WriteBuf(int x, int y, int w, int h, const Cell* cells) {
  if (!GetState(sfExposed)) return;
  for (int row = 0; row < h; ++row) {
    const int vy = y + row;
    if (vy < 0 || vy >= size.y) continue;
    const int x0 = std::max(x, 0);
    const int x1 = std::min(x + w, size.x);
    if (x0 >= x1) continue;
    PassSpan(this, vy, x0, x1, cells + row * w + (x0 - x), SpanMode::kDraw);
  }
}

void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& buffer) {
  if (!GetState(sfExposed)) return;
  for (int row = 0; row < h; ++row) {
    const int vy = y + row;
    if (vy < 0 || vy >= size.y) continue;
    const int x0 = std::max(x, 0);
    const int x1 = std::min({x + w, size.x, x + kMaxViewWidth});
    if (x0 >= x1) continue;
    PassSpan(this, vy, x0, x1, buffer.Data() + (x0 - x), SpanMode::kDraw);
  }
}

void TView::WriteChar(int x, int y, uint8_t ch, uint8_t color, int count) {
  TDrawBuffer b;
  b.MoveChar(0, ch, MapColor(color), count);
  WriteLine(x, y, count, 1, b);
}

void TView::WriteStr(int x, int y, std::string_view text, uint8_t color) {
  TDrawBuffer b;
  const int n = b.MoveStr(0, text, MapColor(color));
  WriteLine(x, y, n, 1, b);
}

}  // namespace kavelo
