#pragma once
// THelpViewer: the inside of the help window. It shows one topic of a help file laid out
// for its width, scrolled by a tied vertical scroll bar, with the cross references
// highlighted and one of them selected. Keys: Up, Down, PgUp, PgDn, Home and Ctrl-PgUp (the
// start), End and Ctrl-PgDn (the end) scroll; Tab and Shift-Tab select the next and the
// previous reference (wrapping round) and scroll it into view; Enter follows the selected
// reference; Alt-F1 goes back to the topic shown before. Mouse: a click on a reference selects
// it, a double click follows it, the wheel scrolls.

#include <cstdint>
#include <vector>

#include "tv/help_layout.h"
#include "tv/view.h"

namespace kavelo {

class THelpFile;
class TScrollBar;

class THelpViewer : public TView {
 public:
  // file and vScrollBar (may be nullptr) are not owned; both outlive the viewer.
  THelpViewer(const TRect& bounds, TScrollBar* vScrollBar, THelpFile& file, uint16_t context);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  // Lays the topic out again for the new width.
  void ChangeBounds(const TRect& bounds) override;
  // Colours: 1 text, 2 cross reference, 3 selected cross reference (window colours 6, 8, 7).
  const TPalette& GetPalette() const override;

  // Shows the topic of context from its start; the topic shown now goes onto the history.
  void SwitchToTopic(uint16_t context);
  // Shows the topic shown before, where it was left; false when there is none.
  bool GoBack();

  uint16_t Context() const { return context_; }
  int TopLine() const { return top_; }
  // The selected reference (an index into Layout().refs), or -1 when none is.
  int Selected() const { return selected_; }
  const HelpLayout& Layout() const { return layout_; }

  // Columns left free at the left edge of the text.
  static constexpr int kMargin = 1;

 private:
  struct Place {
    uint16_t context;
    int top;
    int selected;
  };

  void Show(uint16_t context, int top, int selected);
  void Relayout();
  int MaxTop() const;
  void ScrollTo(int top);
  void SelectRef(int ref);
  void SelectNext(bool forwards);
  void FollowSelected();
  // The reference under the view's local point, or -1.
  int RefAt(TPoint local) const;
  void UpdateScrollBar();

  TScrollBar* vScrollBar_;
  THelpFile& file_;
  uint16_t context_ = 0;
  HelpLayout layout_;
  int top_ = 0;
  int selected_ = -1;
  std::vector<Place> history_;
};

}  // namespace kavelo
