#pragma once
// The one-line hints the status line shows after its keys for the highlighted menu entry
// (or a dialog that takes a menu entry's context).

#include <cstdint>
#include <string>

namespace kavelo {

// The hint for helpContext, in code page 437; the empty text for every context outside
// 1100..1109, 1200..1208 and 1300..1305 (the status line then shows no hint).
std::string Hint(uint16_t helpContext);

}  // namespace kavelo
