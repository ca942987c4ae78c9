#pragma once
// TCatalogStatusLine: the bottom row with the function keys of the desktop (help, CD list,
// new, change, menu, end) or, inside the menus and the dialogs that take a menu entry's
// context, the end key alone; after the keys the hint of the highlighted entry.

#include <vector>

#include "tv/status_line.h"

namespace kavelo {

class TCatalogStatusLine : public TStatusLine {
 public:
  TCatalogStatusLine(const TRect& bounds, std::vector<TStatusDef> defs);

  // The inherited handling, then Update, so that the hint follows every change of the
  // focused help context at once.
  void HandleEvent(TEvent& event) override;
  // The catalogue's hint table.
  std::string Hint(uint16_t helpCtx) override;
};

// The two status definitions: context 0 with all keys, 1100..1305 with the end key alone.
std::vector<TStatusDef> CatalogStatusDefs();

// The status line on the bottom row of extent (the application's extent), for
// InitStatusLine.
TStatusLine* InitCatalogStatusLine(TRect extent);

}  // namespace kavelo
