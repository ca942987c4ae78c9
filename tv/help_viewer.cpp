/*
 * Shows one help topic, scrolls it and lets the user follow its cross references and return. Topic
 * changes, resizes and returns go through Show, which lays the text out first and then limits the
 * scroll position and the selection to the new layout. Scrolling goes through ScrollTo, which
 * keeps the scroll bar in step; the bar's own changes come back as a broadcast. SwitchToTopic
 * saves the current place in history_ before it calls Show, and GoBack takes the latest place off
 * again.
 */
#include "tv/help_viewer.h"

#include <algorithm>

#include "platform/input_event.h"
#include "tv/help_file.h"
#include "tv/scroll_bar.h"

namespace kavelo {

namespace {
const TPalette kHelpViewerPalette("\x06\x08\x07");
constexpr uint8_t kTextColor = 1;
constexpr uint8_t kRefColor = 2;
constexpr uint8_t kSelectedRefColor = 3;
constexpr int kWheelLines = 3;
constexpr int kArrowStep = 1;
}  // namespace

THelpViewer::THelpViewer(const TRect& bounds, TScrollBar* vScrollBar, THelpFile& file,
                         uint16_t context)
    : TView(bounds), vScrollBar_(vScrollBar), file_(file) {
  options |= ofSelectable | ofFirstClick;
  eventMask |= evBroadcast | evMouseWheel;
  growMode = gfGrowHiX | gfGrowHiY;
  Show(context, 0, -1);
}

const TPalette& THelpViewer::GetPalette() const {
  return kHelpViewerPalette;
}

// A selected of -1 means no reference; an index the new layout does not have becomes -1 as well.
void THelpViewer::Show(uint16_t context, int top, int selected) {
  context_ = context;
  Relayout();
  top_ = std::clamp(top, 0, MaxTop());
  selected_ = selected < static_cast<int>(layout_.refs.size()) ? selected : -1;
  UpdateScrollBar();
  DrawView();
}

void THelpViewer::Relayout() {
  // The layout holds its own copy of the text, so the reference from GetTopic need not outlive
  // this statement. In a very narrow view the width can drop below 1, which LayoutHelpTopic
  // accepts.
  layout_ = LayoutHelpTopic(file_.GetTopic(context_), size.x - 2 * kMargin);
}

int THelpViewer::MaxTop() const {
  // 30 lines in a view of 20 rows give 10; a topic shorter than the view gives 0 and does not
  // scroll.
  return std::max(0, static_cast<int>(layout_.lines.size()) - size.y);
}

void THelpViewer::UpdateScrollBar() {
  if (vScrollBar_ == nullptr) return;
  // A page is one row less than the view, so one line of the old page stays in sight.
  vScrollBar_->SetParams(top_, 0, MaxTop(), std::max(size.y - 1, 1), kArrowStep);
}

void THelpViewer::ChangeBounds(const TRect& bounds) {
  // Has to come first: Show lays out and clamps with the new size.
  TView::ChangeBounds(bounds);
  Show(context_, top_, selected_);
}

void THelpViewer::Draw() {
  const uint8_t text = static_cast<uint8_t>(GetColor(kTextColor));
  const uint8_t ref = static_cast<uint8_t>(GetColor(kRefColor));
  const uint8_t selectedRef = static_cast<uint8_t>(GetColor(kSelectedRefColor));
  for (int row = 0; row < size.y; ++row) {
    const int line = top_ + row;
    TDrawBuffer b;
    b.MoveChar(0, ' ', text, size.x);
    if (line < static_cast<int>(layout_.lines.size())) {
      b.MoveStr(kMargin, layout_.lines[static_cast<std::size_t>(line)], text,
                std::max(size.x - kMargin, 0));
      // Colors go over characters already in the buffer, so the text must be placed before this.
      for (std::size_t r = 0; r < layout_.refs.size(); ++r) {
        const uint8_t color = static_cast<int>(r) == selected_ ? selectedRef : ref;
        for (const HelpRefPiece& piece : layout_.refs[r].pieces) {
          if (piece.line != line) continue;
          for (int c = 0; c < piece.length && kMargin + piece.column + c < size.x; ++c) {
            b.PutAttribute(kMargin + piece.column + c, color);
          }
        }
      }
    }
    WriteLine(0, row, size.x, 1, b);
  }
}

void THelpViewer::ScrollTo(int top) {
  top = std::clamp(top, 0, MaxTop());
  if (top == top_) return;
  // Set before SetValue: if the bar answers with a broadcast, HandleEvent calls this again with
  // the same value and the test above ends it.
  top_ = top;
  if (vScrollBar_ != nullptr) vScrollBar_->SetValue(top_);
  DrawView();
}

// ref must be a valid index. Its pieces are never empty, as the layout leaves out references that
// do not show.
void THelpViewer::SelectRef(int ref) {
  selected_ = ref;
  const HelpRefPiece& first = layout_.refs[static_cast<std::size_t>(ref)].pieces.front();
  const HelpRefPiece& last = layout_.refs[static_cast<std::size_t>(ref)].pieces.back();
  if (last.line >= top_ + size.y) ScrollTo(last.line - size.y + 1);
  if (first.line < top_) ScrollTo(first.line);
  // Needed even when nothing scrolled, because the highlight has moved.
  DrawView();
}

void THelpViewer::SelectNext(bool forwards) {
  const int count = static_cast<int>(layout_.refs.size());
  if (count == 0) return;
  if (selected_ >= 0) {
    // Adding count - 1 steps back without going negative: with 3 references, 0 leads to (0 + 2) %
    // 3 = 2.
    SelectRef((selected_ + (forwards ? 1 : count - 1)) % count);
    return;
  }
  // Nothing selected yet: the first reference from the top of the view (or the last one
  // above its bottom), so that the first Tab stays on the page the user reads.
  int ref = forwards ? 0 : count - 1;
  for (int r = 0; r < count; ++r) {
    const int line = layout_.refs[static_cast<std::size_t>(r)].pieces.front().line;
    if (forwards && line >= top_) {
      ref = r;
      break;
    }
    if (!forwards && line < top_ + size.y) ref = r;
  }
  SelectRef(ref);
}

void THelpViewer::FollowSelected() {
  if (selected_ < 0) return;
  // The context is passed by value, which matters because Show replaces the layout it is read
  // from.
  SwitchToTopic(layout_.refs[static_cast<std::size_t>(selected_)].context);
}

void THelpViewer::SwitchToTopic(uint16_t context) {
  history_.push_back({context_, top_, selected_});
  Show(context, 0, -1);
}

bool THelpViewer::GoBack() {
  if (history_.empty()) return false;
  // A copy, since pop_back destroys the entry.
  const Place place = history_.back();
  history_.pop_back();
  Show(place.context, place.top, place.selected);
  return true;
}

int THelpViewer::RefAt(TPoint local) const {
  const int line = top_ + local.y;
  // Left of the margin this is negative and matches no piece.
  const int column = local.x - kMargin;
  for (std::size_t r = 0; r < layout_.refs.size(); ++r) {
    for (const HelpRefPiece& piece : layout_.refs[r].pieces) {
      if (piece.line == line && column >= piece.column && column < piece.column + piece.length) {
        return static_cast<int>(r);
      }
    }
  }
  return -1;
}

void THelpViewer::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evMouseDown) {
    const int ref = RefAt(MakeLocal(event.mouse.where));
    if (ref >= 0) {
      SelectRef(ref);
      if (event.mouse.doubleClick) FollowSelected();
    }
    ClearEvent(event);
  } else if (event.what == evMouseWheel) {
    ScrollTo(top_ + kWheelLines * event.mouse.wheel);
    ClearEvent(event);
  } else if (event.what == evKeyDown) {
    switch (event.keyDown.keyCode) {
      case kb::kUp:
        ScrollTo(top_ - 1);
        break;
      case kb::kDown:
        ScrollTo(top_ + 1);
        break;
      case kb::kPgUp:
        ScrollTo(top_ - std::max(size.y - 1, 1));
        break;
      case kb::kPgDn:
        ScrollTo(top_ + std::max(size.y - 1, 1));
        break;
      case kb::kHome:
      case kb::kCtrlPgUp:
        ScrollTo(0);
        break;
      case kb::kEnd:
      case kb::kCtrlPgDn:
        ScrollTo(MaxTop());
        break;
      case kb::kTab:
        SelectNext(true);
        break;
      case kb::kShiftTab:
        SelectNext(false);
        break;
      case kb::kEnter:
        FollowSelected();
        break;
      case kb::kAltF1:
        // With an empty history nothing happens, but the key still counts as handled.
        GoBack();
        break;
      default:
        // Leaves the event uncleared, so that other views can still use the key.
        return;
    }
    ClearEvent(event);
  } else if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
             vScrollBar_ != nullptr && event.message.infoPtr == vScrollBar_) {
    ScrollTo(vScrollBar_->Value());
  }
}

}  // namespace kavelo
