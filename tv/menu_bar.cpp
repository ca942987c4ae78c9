/*
 * Runs the menu bar as a nested event loop. HandleEvent turns a click, F10, an Alt letter or
 * cmMenu into a title index and hands it to Open, which drops TMenuBox views and reads events
 * until the session ends with a command or with 0. Each box reports how it was left, and Open then
 * moves the highlight, closes the box or handles the event the box passed back. The highlight
 * current_ is -1 outside such a session. Shortcut keys bypass Open: HandleEvent rewrites the key
 * event as a command in place.
 */
#include "tv/menu_bar.h"

#include "platform/input_event.h"
#include "tv/group.h"
#include "tv/menu_box.h"

namespace kavelo {

namespace {
// The title ≡ (code page 437) opens with Alt-Space.
constexpr uint8_t kSystemMenuLetter = 0xF0;
// Titles start after one blank and take their text with a blank on each side.
constexpr int kFirstTitleX = 1;
constexpr int kTitlePadding = 2;
}  // namespace

// The null parent makes the bar the root of the menu chain, where Root() stops when an open box
// searches the whole tree.
TMenuBar::TMenuBar(const TRect& bounds, TMenu menu)
    : TMenuView(bounds, std::make_shared<TMenu>(std::move(menu)), nullptr) {
  growMode = gfGrowHiX;
  options |= ofPreProcess;
}

// Adds up the widths from the left. A first title of text length 4 takes 4 + 2 = 6 columns, x 1 up
// to but not including 7, and the next one starts at 7. An index past the end gives an empty
// rectangle.
TRect TMenuBar::GetItemRect(int index) const {
  int x = kFirstTitleX;
  for (int i = 0; i < static_cast<int>(menu_->items.size()); ++i) {
    const int width = CStrLen(menu_->items[static_cast<std::size_t>(i)].name) + kTitlePadding;
    if (i == index) return TRect(x, 0, x + width, 1);
    x += width;
  }
  return TRect();
}

void TMenuBar::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', MapColor(1), size.x);
  for (int i = 0; i < static_cast<int>(menu_->items.size()); ++i) {
    const TMenuItem& item = menu_->items[static_cast<std::size_t>(i)];
    const TRect r = GetItemRect(i);
    // A title that would cross the right edge is left out whole, and so are those after it, which
    // lie further right.
    if (r.b.x > size.x) break;
    const uint16_t colors = ItemColors(item, i == current_);
    b.MoveChar(r.a.x, ' ', static_cast<uint8_t>(colors & 0xFF), r.Width());
    b.MoveCStr(r.a.x + 1, item.name, colors);
  }
  WriteLine(0, 0, size.x, 1, b);
}

int TMenuBar::FindAltLetter(uint16_t keyCode) const {
  if (keyCode == kb::kAltSpace) return FindHotLetter(kSystemMenuLetter);
  const char letter = kb::LetterOfAltCode(keyCode);
  return letter != 0 ? FindHotLetter(static_cast<uint8_t>(letter)) : -1;
}

// Adding n before the modulo keeps the index from going negative: with 5 titles, step -1 from 0
// gives (0 - 1 + 5) % 5 = 4. Separators are skipped. After n tries the highlight is back where it
// was, and an empty menu skips the loop and so the division.
void TMenuBar::MoveTitle(int step) {
  const int n = static_cast<int>(menu_->items.size());
  for (int k = 0; k < n; ++k) {
    current_ = ((current_ < 0 ? 0 : current_) + step + n) % n;
    if (Selectable(current_)) return;
  }
}

uint16_t TMenuBar::Open(int index, bool dropDown, bool mouseHeld) {
  // An empty bar or a bad index leaves here, before the top view or the highlight has changed.
  if (!Selectable(index)) return 0;
  TView* const savedTop = TheTopView();
  SetTheTopView(this);
  current_ = index;
  bool open = dropDown;
  uint16_t command = 0;
  TEvent event;
  bool haveEvent = false;
  bool done = false;
  while (!done) {
    DrawView();
    UpdateStatus();
    const TMenuItem& item = menu_->items[static_cast<std::size_t>(current_)];
    // A box drops when open is set and no handed-back event waits. Without the haveEvent test the
    // same box would drop again before the bar had handled the event that closed it.
    if (open && item.subMenu != nullptr && !haveEvent) {
      const TRect title = GetItemRect(current_);
      const TRect box =
          TMenuBox::BoundsFor(*item.subMenu, origin + TPoint{title.a.x, 1}, Owner()->GetExtent());
      auto* menuBox = new TMenuBox(box, item.subMenu, this);
      Owner()->Insert(menuBox);
      const TMenuBox::Result r = menuBox->Run(mouseHeld);
      Owner()->Destroy(menuBox);
      // The held button counts for one box. Boxes reached later with Left or Right start without
      // tracking unless a mouse event sets this again.
      mouseHeld = false;
      switch (r.exit) {
        case TMenuBox::Exit::kCommand:
          command = r.command;
          done = true;
          break;
        case TMenuBox::Exit::kCancel:
          // The title stays highlighted and the loop goes on, so a second Esc, read by the bar
          // itself, ends the session.
          open = false;
          break;
        case TMenuBox::Exit::kLeft:
          // open stays true, so the neighbour's box drops on the next pass.
          MoveTitle(-1);
          break;
        case TMenuBox::Exit::kRight:
          MoveTitle(1);
          break;
        case TMenuBox::Exit::kElsewhere:
          event = r.event;
          haveEvent = true;
          break;
      }
      continue;
    }
    if (!haveEvent) GetEvent(event);
    haveEvent = false;
    if ((event.what & (evMouseDown | evMouseUp | evMouseMove | evMouseAuto)) != 0) {
      if (MouseInView(event.mouse.where)) {
        const int i = ItemAt(MakeLocal(event.mouse.where));
        if (i < 0) {
          // A press or release between titles ends the session; sliding over the gap does not.
          if (event.what != evMouseMove && event.what != evMouseAuto) done = true;
          continue;
        }
        current_ = i;
        const TMenuItem& over = menu_->items[static_cast<std::size_t>(i)];
        if (over.subMenu != nullptr) {
          open = true;
          // Unless the button was just released, the box starts in tracking: sliding to another
          // title then switches menus, and a release outside closes the box.
          mouseHeld = event.what != evMouseUp;
        } else if (event.what == evMouseUp) {
          // Releasing on a disabled command ends the session with 0.
          if (!over.disabled && CommandEnabled(over.command)) command = over.command;
          done = true;
        }
      } else if (event.what == evMouseDown || event.what == evMouseUp) {
        done = true;
      }
      continue;
    }
    if (event.what == evCommand && event.message.command != cmMenu) {
      // A command from outside the menu (the status line's Alt-X) ends the menu and is done.
      command = event.message.command;
      done = true;
      continue;
    }
    if (event.what != evKeyDown) continue;
    const uint16_t key = event.keyDown.keyCode;
    if (key == kb::kLeft) {
      MoveTitle(-1);
    } else if (key == kb::kRight) {
      MoveTitle(1);
    } else if (key == kb::kDown || key == kb::kEnter) {
      if (item.subMenu != nullptr) {
        open = true;
      } else if (key == kb::kEnter && !item.disabled && CommandEnabled(item.command)) {
        command = item.command;
        done = true;
      }
    } else if (key == kb::kEsc || key == kb::kF10) {
      done = true;
    } else if (const TMenuItem* shortcut = FindShortcut(*menu_, key)) {
      command = shortcut->command;
      done = true;
    } else {
      int i = FindAltLetter(key);
      // While the bar has the keys, a plain letter works as well as its Alt form.
      if (i < 0 && event.keyDown.CharCode() != 0) i = FindHotLetter(event.keyDown.CharCode());
      if (i >= 0) {
        current_ = i;
        const TMenuItem& hot = menu_->items[static_cast<std::size_t>(i)];
        if (hot.subMenu != nullptr) {
          // The box drops at the top of the next pass. A disabled command without a sub-menu is
          // just highlighted.
          open = true;
        } else if (!hot.disabled && CommandEnabled(hot.command)) {
          command = hot.command;
          done = true;
        }
      }
    }
  }
  // Reset before the redraw, so no title is drawn highlighted and the help context falls back to
  // the bar's own.
  current_ = -1;
  SetTheTopView(savedTop);
  DrawView();
  UpdateStatus();
  return command;
}

void TMenuBar::HandleEvent(TEvent& event) {
  TMenuView::HandleEvent(event);
  int index = -1;
  bool mouseHeld = false;
  switch (event.what) {
    case evMouseDown:
      index = ItemAt(MakeLocal(event.mouse.where));
      mouseHeld = true;
      break;
    case evKeyDown:
      if (event.keyDown.keyCode == kb::kF10) {
        index = 0;
      } else {
        index = FindAltLetter(event.keyDown.keyCode);
        if (index < 0) {
          if (const TMenuItem* shortcut = FindShortcut(*menu_, event.keyDown.keyCode)) {
            // The event is not cleared: it leaves here as a command for the views that handle it
            // after the bar.
            event.what = evCommand;
            event.message.command = shortcut->command;
            event.message.infoPtr = nullptr;
          }
          return;
        }
      }
      break;
    case evCommand:
      if (event.message.command != cmMenu) return;
      index = 0;
      break;
    case evBroadcast:
      // UpdateMenu walks the sub-menus too, and the bar is redrawn when some flag in the tree
      // changed.
      if (event.message.command == cmCommandSetChanged && UpdateMenu(*menu_)) DrawView();
      return;
    default:
      return;
  }
  // Cleared before Open starts its own loop. A click that hits no title is used up as well.
  ClearEvent(event);
  if (index < 0) return;
  const uint16_t command = Open(index, true, mouseHeld);
  if (command != 0) {
    TEvent chosen;
    chosen.what = evCommand;
    chosen.message.command = command;
    PutEvent(chosen);
  }
}

}  // namespace kavelo
