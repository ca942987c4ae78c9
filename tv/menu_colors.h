#pragma once
// The colours of the menu palette (application colours 2 to 7), shared by the menu views and
// the status line, which draws in the same colours.

#include <cstdint>

namespace kavelo::menu_colors {

inline constexpr uint8_t cNormal = 1;
inline constexpr uint8_t cDisabled = 2;
inline constexpr uint8_t cShortcut = 3;
inline constexpr uint8_t cSelected = 4;
inline constexpr uint8_t cSelectedDisabled = 5;
inline constexpr uint8_t cSelectedShortcut = 6;

}  // namespace kavelo::menu_colors
