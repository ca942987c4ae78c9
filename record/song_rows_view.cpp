/*
 * Shows a window of rows onto a list owned elsewhere and reports which row the user picks. It
 * stores neither cursor nor scroll position: the callbacks supply both, and a pick only asks for a
 * move, which the owner may refuse.
 */
#include "record/song_rows_view.h"

namespace kavelo {

namespace {

// Colours 1 and 2 of this view map to entries 26 and 27 of its owner's palette.
const TPalette kSongRowsPalette("\x1A\x1B");
constexpr uint8_t kNormalColour = 1;
constexpr uint8_t kCurrentColour = 2;

}  // namespace

TSongRowsView::TSongRowsView(const TRect& bounds, std::function<std::vector<std::string>()> lines,
                             std::function<std::size_t()> current, std::function<std::size_t()> top,
                             std::function<void(std::size_t)> onPick)
    : TView(bounds),
      lines_(std::move(lines)),
      current_(std::move(current)),
      top_(std::move(top)),
      onPick_(std::move(onPick)) {
  // Wheel events are not in a view's default mask and would not arrive without this.
  eventMask |= evMouseWheel;
}

const TPalette& TSongRowsView::GetPalette() const {
  return kSongRowsPalette;
}

void TSongRowsView::Draw() {
  const std::vector<std::string> lines = lines_();
  const std::size_t top = top_();
  const std::size_t current = current_();
  for (int y = 0; y < size.y; ++y) {
    const std::size_t index = top + static_cast<std::size_t>(y);
    const uint8_t colour = MapColor(index == current ? kCurrentColour : kNormalColour);
    TDrawBuffer b;
    b.MoveChar(0, ' ', colour, size.x);
    // Rows past the last song stay blank.
    if (index < lines.size()) b.MoveStr(0, lines[index], colour);
    WriteLine(0, y, size.x, 1, b);
  }
}

void TSongRowsView::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evMouseDown) {
    const TPoint local = MakeLocal(event.mouse.where);
    // With top row 4, a click on the view's row 2 picks index 6.
    const std::size_t index = top_() + static_cast<std::size_t>(local.y);
    // The click is consumed before the callback, which may open a message box.
    ClearEvent(event);
    if (index < lines_().size()) onPick_(index);
  } else if (event.what == evMouseWheel) {
    const std::size_t current = current_();
    const std::size_t count = lines_().size();
    ClearEvent(event);
    // The wheel moves the current song by one row, not just the visible part. Adding 1 to current
    // instead of subtracting from count also holds for an empty list.
    if (event.mouse.wheel > 0 && current + 1 < count) onPick_(current + 1);
    if (event.mouse.wheel < 0 && current > 0) onPick_(current - 1);
  }
}

}  // namespace kavelo
