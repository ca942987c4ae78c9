#pragma once
// TMenuBox: a drop-down box of menu items in a single-line frame, with the shortcut texts
// right-aligned. Run keeps the box open until an item is chosen or the box is left.

#include "tv/menu_view.h"

namespace kavelo {

class TMenuBox : public TMenuView {
 public:
  // How the box was left.
  enum class Exit {
    kCommand,   // an item was chosen: command
    kCancel,    // Esc (or Left in a sub-menu box)
    kLeft,      // Left: the neighbour to the left in the bar
    kRight,     // Right: the neighbour to the right in the bar
    kElsewhere  // a mouse event outside the box, or Alt + letter: event, for the bar
  };
  struct Result {
    Exit exit = Exit::kCancel;
    uint16_t command = 0;
    TEvent event;
  };

  // bounds from BoundsFor; parentMenu is the bar or the box it drops from.
  TMenuBox(const TRect& bounds, std::shared_ptr<TMenu> menu, TMenuView* parentMenu);

  // The box for menu with its top-left corner at origin (owner coordinates), moved left and
  // up as far as needed to stay inside limits.
  static TRect BoundsFor(const TMenu& menu, TPoint origin, const TRect& limits);

  // Runs the box; tracking is true while the mouse button that opened it is held.
  Result Run(bool tracking);

  TRect GetItemRect(int index) const override;
  void Draw() override;

 private:
  void Move(int step);
  // Chooses the highlighted item: true with result set when the box is to close.
  bool Choose(Result& result);
  Result RunSubMenu();
  // One event of Run: true with result set when the box is to close. tracking is whether the
  // mouse button is held down in the menus.
  bool HandleBoxEvent(const TEvent& event, bool& tracking, Result& result);
  bool HandleBoxMouse(const TEvent& event, bool& tracking, Result& result);
  bool HandleBoxKey(const TEvent& event, Result& result);
  // Closes the box for event, which goes on to whoever opened it.
  static bool LeaveFor(const TEvent& event, Result& result);

  bool subMenuOpen_ = false;
};

}  // namespace kavelo
