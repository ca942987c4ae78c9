#pragma once
// The place and colour of the progress window that the catalogue's longer work shows (index
// builds, packing the song table, making room for a number).

#include <string>

#include "engine/progress_window.h"

namespace kavelo {

// Prepares the progress window (WithScale) at columns 10 to 70 of rows 12 to 14 with title.
inline void WithCatalogueScale(const std::string& title) {
  WithScale(10, 12, 70, 14, 132, title);
}

}  // namespace kavelo
