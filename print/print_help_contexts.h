#pragma once
// The help contexts of the printing dialogs that have a topic of their own (the range
// dialogs show the topic of their menu entry).

#include <cstdint>

namespace kavelo {

inline constexpr uint16_t hcPrinterChoice = 1408;  // "Drucker-Wahl"
inline constexpr uint16_t hcListSort = 1409;       // "Listen-Sort"

}  // namespace kavelo
