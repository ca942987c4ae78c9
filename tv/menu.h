#pragma once
// The tree a menu bar is built from. An item has a text with a ~hot~ letter, the shortcut
// text shown at its right (param), the key that chooses it from anywhere, its command and
// help context; an item with a sub-menu opens that menu instead; an item without a text
// is a separator line. Items whose command is disabled are shown in the disabled colour
// and cannot be chosen.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tv/commands.h"

namespace kavelo {

struct TMenu;

struct TMenuItem {
  std::string name;
  uint16_t command = 0;
  uint16_t keyCode = 0;
  uint16_t helpCtx = hcNoContext;
  std::string param;
  std::shared_ptr<TMenu> subMenu;
  bool disabled = false;

  bool IsSeparator() const { return name.empty(); }
};

struct TMenu {
  std::vector<TMenuItem> items;
};

// An item that sends command.
TMenuItem MenuItem(std::string_view name, uint16_t command, uint16_t keyCode,
                   uint16_t helpCtx = hcNoContext, std::string_view param = {});
// An item that opens a sub-menu of items.
TMenuItem SubMenu(std::string_view name, uint16_t helpCtx, std::vector<TMenuItem> items,
                  uint16_t keyCode = 0);
// A separator line.
TMenuItem MenuLine();

// The hot letter of a text (the first character between tildes), or 0.
uint8_t HotLetter(std::string_view text);
// Code page 437 letters compared without regard to case (a-z and the umlauts).
bool SameLetter(uint8_t a, uint8_t b);

}  // namespace kavelo
