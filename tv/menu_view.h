#pragma once
// TMenuView: what the menu bar and the drop-down boxes share: the menu they show, the
// highlighted item, the colours, the search for hot letters and shortcut keys, and the
// help context of the highlighted item (while a menu is open the status line and the help
// follow it).

#include <memory>

#include "tv/menu.h"
#include "tv/view.h"

namespace kavelo {

class TMenuView : public TView {
 public:
  TMenuView(const TRect& bounds, std::shared_ptr<TMenu> menu, TMenuView* parentMenu);

  // The rectangle (in this view) of item index.
  virtual TRect GetItemRect(int index) const = 0;
  // The item under a point of this view, or -1.
  int ItemAt(TPoint local) const;
  // The item of this menu whose hot letter is letter, or -1.
  int FindHotLetter(uint8_t letter) const;
  // The enabled command item anywhere in the tree whose key is keyCode, or nullptr.
  static const TMenuItem* FindShortcut(const TMenu& menu, uint16_t keyCode);
  // Brings the disabled flags of the tree in line with the command set; true on a change.
  static bool UpdateMenu(TMenu& menu);

  // The highlighted item's help context, or the parent menu's, or the view's own.
  uint16_t GetHelpCtx() const override;
  // Colours: 1 normal, 2 disabled, 3 shortcut, 4 selected, 5 selected disabled,
  // 6 selected shortcut.
  const TPalette& GetPalette() const override;

  const TMenu& Menu() const { return *menu_; }
  int CurrentItem() const { return current_; }
  // The menu view at the root of this one (the menu bar).
  const TMenuView* Root() const;

 protected:
  // The attributes of an item: normal and hot letter.
  uint16_t ItemColors(const TMenuItem& item, bool selected) const;
  bool Selectable(int index) const;
  // The status line shows the context of the highlighted item at once.
  void UpdateStatus() const;

  std::shared_ptr<TMenu> menu_;
  TMenuView* parentMenu_;
  int current_ = -1;
};

}  // namespace kavelo
