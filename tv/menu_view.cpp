/*
 * Does the lookups, colours and enabled state that the bar and the boxes share. The views hold one
 * menu tree together through shared_ptr, so a disabled flag set by one view is seen by the others.
 * UpdateMenu refreshes those flags from the command set. Views are chained by parentMenu_, which
 * GetHelpCtx and Root follow upwards. Derived classes supply the geometry in GetItemRect, and
 * ItemAt uses it to find the item under the mouse.
 */
#include "tv/menu_view.h"

#include "tv/menu_colors.h"
#include "tv/program.h"
#include "tv/status_line.h"

namespace kavelo {

using namespace menu_colors;

TMenuView::TMenuView(const TRect& bounds, std::shared_ptr<TMenu> menu, TMenuView* parentMenu)
    : TView(bounds), menu_(std::move(menu)), parentMenu_(parentMenu) {
  // Broadcasts carry cmCommandSetChanged, which the bar needs to refresh its menu.
  eventMask |= evBroadcast;
  UpdateMenu(*menu_);
}

const TPalette& TMenuView::GetPalette() const {
  static const TPalette kMenuView("\x02\x03\x04\x05\x06\x07");
  return kMenuView;
}

int TMenuView::ItemAt(TPoint local) const {
  for (int i = 0; i < static_cast<int>(menu_->items.size()); ++i) {
    if (!menu_->items[static_cast<std::size_t>(i)].IsSeparator() &&
        GetItemRect(i).Contains(local)) {
      return i;
    }
  }
  return -1;
}

// Searches this level alone, and the first of several equal letters wins. Disabled items are found
// too; the callers test for that.
int TMenuView::FindHotLetter(uint8_t letter) const {
  for (int i = 0; i < static_cast<int>(menu_->items.size()); ++i) {
    const TMenuItem& item = menu_->items[static_cast<std::size_t>(i)];
    if (!item.IsSeparator() && SameLetter(HotLetter(item.name), letter)) return i;
  }
  return -1;
}

const TMenuItem* TMenuView::FindShortcut(const TMenu& menu, uint16_t keyCode) {
  // Code 0 would otherwise match items that have no key.
  if (keyCode == 0) return nullptr;
  for (const TMenuItem& item : menu.items) {
    if (item.subMenu != nullptr) {
      // Depth first in menu order; a disabled item is passed over, so an enabled one with the same
      // key further on is still found.
      if (const TMenuItem* found = FindShortcut(*item.subMenu, keyCode)) return found;
    } else if (!item.IsSeparator() && item.keyCode == keyCode && !item.disabled &&
               CommandEnabled(item.command)) {
      return &item;
    }
  }
  return nullptr;
}

bool TMenuView::UpdateMenu(TMenu& menu) {
  bool changed = false;
  for (TMenuItem& item : menu.items) {
    if (item.subMenu != nullptr) {
      // With |= the call is made even when changed is already true, so no sub-menu is left out of
      // date.
      changed |= UpdateMenu(*item.subMenu);
    } else if (!item.IsSeparator()) {
      const bool disabled = !CommandEnabled(item.command);
      if (disabled != item.disabled) {
        item.disabled = disabled;
        changed = true;
      }
    }
  }
  return changed;
}

uint16_t TMenuView::GetHelpCtx() const {
  for (const TMenuView* m = this; m != nullptr; m = m->parentMenu_) {
    if (m->current_ >= 0) {
      const TMenuItem& item = m->menu_->items[static_cast<std::size_t>(m->current_)];
      // An item without a context of its own defers to the item it was opened from.
      if (item.helpCtx != hcNoContext) return item.helpCtx;
    }
  }
  return helpCtx;
}

uint16_t TMenuView::ItemColors(const TMenuItem& item, bool selected) const {
  if (item.disabled) {
    const uint8_t c = MapColor(selected ? cSelectedDisabled : cDisabled);
    // Both halves are equal, so the hot letter of a disabled item does not stand out.
    return AttrPair(c, c);
  }
  return selected ? GetColor(AttrPair(cSelected, cSelectedShortcut))
                  : GetColor(AttrPair(cNormal, cShortcut));
}

// Disabled items count as selectable, so they can be highlighted and show their help; choosing one
// is refused elsewhere.
bool TMenuView::Selectable(int index) const {
  return index >= 0 && index < static_cast<int>(menu_->items.size()) &&
         !menu_->items[static_cast<std::size_t>(index)].IsSeparator();
}

const TMenuView* TMenuView::Root() const {
  const TMenuView* m = this;
  while (m->parentMenu_ != nullptr) m = m->parentMenu_;
  return m;
}

void TMenuView::UpdateStatus() const {
  if (TProgram::statusLine != nullptr) TProgram::statusLine->Update();
}

}  // namespace kavelo
