/*
 * Shows the keys that fit the current help context and turns clicks and key presses on them into
 * commands. Update takes the help context from the top view, and FindItems then points items_ at
 * the matching definition in defs_. Drawing, hit testing and key lookup all read that list through
 * Items. DrawSelect and ItemAt add up the same item widths and must be changed together.
 */
#include "tv/status_line.h"

#include "tv/menu_colors.h"

namespace kavelo {

namespace {
using namespace menu_colors;
constexpr uint8_t kHintSeparator = 0xB3;  // │
// Each key takes its text with a blank on each side.
constexpr int kKeyPadding = 2;

const std::vector<TStatusItem> kNoItems;
}  // namespace

TStatusLine::TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs)
    : TView(bounds), defs_(std::move(defs)) {
  options |= ofPreProcess;
  eventMask |= evBroadcast;
  growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
  FindItems();
}

const TPalette& TStatusLine::GetPalette() const {
  static const TPalette kStatusLine("\x02\x03\x04\x05\x06\x07");
  return kStatusLine;
}

// Gives an empty list when no definition matches, so callers can loop without a check.
const std::vector<TStatusItem>& TStatusLine::Items() const {
  return items_ != nullptr ? *items_ : kNoItems;
}

// The first range that holds helpCtx wins, so a narrow range must stand before a wide one that
// covers it. items_ points into defs_, which must not be changed without calling this again.
void TStatusLine::FindItems() {
  items_ = nullptr;
  for (const TStatusDef& def : defs_) {
    if (helpCtx >= def.min && helpCtx <= def.max) {
      items_ = &def.items;
      return;
    }
  }
}

std::string TStatusLine::Hint(uint16_t /*helpCtx*/) {
  return {};
}

void TStatusLine::Draw() {
  DrawSelect(nullptr);
}

void TStatusLine::DrawSelect(const TStatusItem* selected) {
  TDrawBuffer b;
  b.MoveChar(0, ' ', MapColor(cNormal), size.x);
  int x = 0;
  for (const TStatusItem& item : Items()) {
    // An item without text takes no room, yet its key still works in HandleEvent.
    if (item.text.empty()) continue;
    const int width = CStrLen(item.text) + kKeyPadding;
    if (x + width <= size.x) {
      const bool enabled = CommandEnabled(item.command);
      // Items are compared by address, so selected must come from the current list, as ItemAt's
      // result does.
      const bool isSelected = &item == selected;
      uint16_t colors;
      if (enabled) {
        colors = isSelected ? GetColor(AttrPair(cSelected, cSelectedShortcut))
                            : GetColor(AttrPair(cNormal, cShortcut));
      } else {
        const uint8_t c = MapColor(isSelected ? cSelectedDisabled : cDisabled);
        colors = AttrPair(c, c);
      }
      b.MoveChar(x, ' ', static_cast<uint8_t>(colors & 0xFF), width);
      b.MoveCStr(x + 1, item.text, colors);
    }
    // Advances even for an item that did not fit, so neither a later item nor the hint is drawn in
    // its place.
    x += width;
  }
  const std::string hint = Hint(helpCtx);
  if (!hint.empty() && x < size.x - kKeyPadding) {
    b.MoveChar(x, kHintSeparator, MapColor(cNormal), 1);
    x += kKeyPadding;
    b.MoveStr(x, hint, MapColor(cNormal), size.x - x);
  }
  WriteLine(0, 0, size.x, 1, b);
}

const TStatusItem* TStatusLine::ItemAt(int x) const {
  int left = 0;
  for (const TStatusItem& item : Items()) {
    if (item.text.empty()) continue;
    const int width = CStrLen(item.text) + kKeyPadding;
    // A text of 7 cells takes 9, so the first item covers cells 0 to 8 and the next starts at 9.
    // An item too wide to be drawn cannot be hit.
    if (x >= left && x < left + width) return left + width <= size.x ? &item : nullptr;
    left += width;
  }
  return nullptr;
}

void TStatusLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.what) {
    case evMouseDown: {
      // Reads event by reference, so each call uses the latest mouse position.
      auto under = [&]() -> const TStatusItem* {
        const TPoint mouse = MakeLocal(event.mouse.where);
        return mouse.y == 0 ? ItemAt(mouse.x) : nullptr;
      };
      const TStatusItem* pressed = under();
      DrawSelect(pressed);
      while (MouseEvent(event, evMouseMove)) {
        const TStatusItem* over = under();
        if (over != pressed) DrawSelect(pressed = over);
      }
      pressed = under();  // where the button was released
      if (pressed != nullptr && CommandEnabled(pressed->command)) {
        TEvent chosen;
        chosen.what = evCommand;
        chosen.message.command = pressed->command;
        // The command goes out as a new event, because the mouse event is used up here.
        PutEvent(chosen);
      }
      ClearEvent(event);
      DrawView();
      break;
    }
    case evKeyDown:
      for (const TStatusItem& item : Items()) {
        // A disabled item does not take the key: the search goes on, and without a match the key
        // passes on unchanged.
        if (item.keyCode == event.keyDown.keyCode && CommandEnabled(item.command)) {
          event.what = evCommand;
          event.message.command = item.command;
          event.message.infoPtr = nullptr;
          return;
        }
      }
      break;
    case evBroadcast:
      // Draw asks for each command's state, so a redraw is enough to show the change.
      if (event.message.command == cmCommandSetChanged) DrawView();
      break;
    default:
      break;
  }
}

void TStatusLine::Update() {
  TView* top = TopView();
  const uint16_t h = top != nullptr ? top->GetHelpCtx() : hcNoContext;
  // Skips the search and the redraw while the context stays the same, which keeps repeated calls
  // cheap.
  if (h == helpCtx) return;
  helpCtx = h;
  FindItems();
  DrawView();
}

}  // namespace kavelo
