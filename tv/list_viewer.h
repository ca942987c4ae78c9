#pragma once
// TListViewer: a single-column list of Range() items, of which TopItem() is the first row
// shown and Focused() the item under the cursor. A tied vertical scroll bar follows the
// focused item and moves it. Keys: Up, Down, PgUp, PgDn (a page of rows), Home and End (the
// first and last row shown), Ctrl-PgUp and Ctrl-PgDn (the first and last item), space
// selects the focused item. A click focuses the item under the mouse (dragging follows it),
// a double click also selects it. Selecting broadcasts cmListItemSelected to the owner.
// A derived type supplies GetText.

#include <string>

#include "tv/view.h"

namespace kavelo {

class TScrollBar;

class TListViewer : public TView {
 public:
  // vScrollBar (may be nullptr) is not owned; it lives in the same group.
  TListViewer(const TRect& bounds, TScrollBar* vScrollBar);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;
  // A new height keeps the focused item in view and fills the rows from the top item on; the
  // scroll bar's page step follows.
  void ChangeBounds(const TRect& bounds) override;
  // Colours: 1 active, 2 inactive, 3 focused, 4 selected, 5 divider (dialog colours 26, 26,
  // 27, 28, 29).
  const TPalette& GetPalette() const override;

  // The text of item, at most maxLength characters.
  virtual std::string GetText(int item, int maxLength) const = 0;
  // The focused item counts as selected.
  virtual bool IsSelected(int item) const { return item == focused_; }
  // Broadcasts cmListItemSelected with the viewer in infoPtr.
  virtual void SelectItem(int item);
  // Makes item (clamped to the list) the focused item and scrolls it into view.
  void FocusItemNum(int item);
  virtual void FocusItem(int item);
  void SetRange(int range);

  int Range() const { return range_; }
  int TopItem() const { return topItem_; }
  int Focused() const { return focused_; }

  // Shown in the first row of an empty list.
  static constexpr std::string_view kEmptyText = "<leer>";

 private:
  TScrollBar* vScrollBar_;
  int range_ = 0;
  int topItem_ = 0;
  int focused_ = 0;
};

}  // namespace kavelo
