/*
 * Builds menu tree items and compares hot letters without regard to case.
 */
#include "tv/menu.h"

namespace kavelo {

TMenuItem MenuItem(std::string_view name, uint16_t command, uint16_t keyCode, uint16_t helpCtx,
                   std::string_view param) {
  TMenuItem item;
  item.name = name;
  item.command = command;
  item.keyCode = keyCode;
  item.helpCtx = helpCtx;
  item.param = param;
  return item;
}

TMenuItem SubMenu(std::string_view name, uint16_t helpCtx, std::vector<TMenuItem> items,
                  uint16_t keyCode) {
  TMenuItem item;
  item.name = name;
  item.keyCode = keyCode;
  item.helpCtx = helpCtx;
  // Copies of the item share this one sub-menu; command stays 0.
  item.subMenu = std::make_shared<TMenu>();
  item.subMenu->items = std::move(items);
  return item;
}

TMenuItem MenuLine() {
  // The empty name is what marks a separator.
  return TMenuItem{};
}

uint8_t HotLetter(std::string_view text) {
  const std::size_t at = text.find('~');
  // A tilde at the very end has no letter after it and gives 0, while "~O~K" gives 'O'.
  if (at == std::string_view::npos || at + 1 >= text.size()) return 0;
  return static_cast<uint8_t>(text[at + 1]);
}

namespace {
// Upper case of a code page 437 letter: a-z, and ä ö ü, whose capitals are Ä Ö Ü.
uint8_t UpperCp437(uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 'A');
  switch (c) {
    case 0x84:
      return 0x8E;  // ä
    case 0x94:
      return 0x99;  // ö
    case 0x81:
      return 0x9A;  // ü
    default:
      return c;
  }
}
}  // namespace

bool SameLetter(uint8_t a, uint8_t b) {
  // 0 means no letter, so two zeros do not match; a zero b fails the comparison by itself.
  return a != 0 && UpperCp437(a) == UpperCp437(b);
}

}  // namespace kavelo
