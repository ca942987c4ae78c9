/*
 * Supplies the bottom row: key definitions chosen by help context, and a hint looked up for that
 * context. Each event goes through the inherited handling first, and the update after it picks up
 * a context the event has changed.
 */
#include "app/status_line.h"

#include "app/commands.h"
#include "app/help_contexts.h"
#include "app/hints.h"
#include "platform/cp437.h"
#include "platform/input_event.h"
#include "tv/commands.h"

namespace kavelo {

TCatalogStatusLine::TCatalogStatusLine(const TRect& bounds, std::vector<TStatusDef> defs)
    : TStatusLine(bounds, std::move(defs)) {}

void TCatalogStatusLine::HandleEvent(TEvent& event) {
  TStatusLine::HandleEvent(event);
  Update();
}

std::string TCatalogStatusLine::Hint(uint16_t helpCtx) {
  // Qualified to reach the free function; the plain name would recurse into this method.
  return kavelo::Hint(helpCtx);
}

std::vector<TStatusDef> CatalogStatusDefs() {
  const TStatusItem quit{"~Alt-X~ Ende", kb::kAltX, cmQuit};
  return {
      {hcDesktop,
       hcDesktop,
       {
           {"~F1~ Hilfe", kb::kF1, cmHelp},
           {"~F2~ CD-Liste", kb::kF2, cmCdTable},
           {"~F5~ Neu", kb::kF5, cmNewCd},
           {"~F7~ Ändern"_cp, kb::kF7, cmEditCd},
           {"~F10~/Alt Menü"_cp, kb::kF10, cmMenu},
           quit,
       }},
      {kFirstMenuContext, kLastMenuContext, {quit}},
      {kFirstDialogContext,
       kLastDialogContext,
       {{"~F1~ Hilfe", kb::kF1, cmHelp}, {"~Esc~ Abbruch", kb::kEsc, cmCancel}}},
  };
}

TStatusLine* InitCatalogStatusLine(TRect extent) {
  // The bottom edge is exclusive: a height of 25 gives rows 24 to 25, one line. The rectangle is a
  // copy, so the caller's stays unchanged.
  extent.a.y = extent.b.y - 1;
  return new TCatalogStatusLine(extent, CatalogStatusDefs());
}

}  // namespace kavelo
