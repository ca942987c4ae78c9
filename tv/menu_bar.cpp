/*
 * Draws a row of menu titles and, once one is opened, runs its own event loop until a command is
 * chosen or the menu is left. HandleEvent decides whether an event opens the bar, and Open then
 * reads events and steers the drop-down boxes. The helpers report back through the shared
 * OpenState: done ends the loop, open asks for a box, and haveEvent marks an event still to be
 * handled. current_ is the highlighted title, -1 while the bar is closed.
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

TMenuBar::TMenuBar(const TRect& bounds, TMenu menu)
    : TMenuView(bounds, std::make_shared<TMenu>(std::move(menu)), nullptr) {
  growMode = gfGrowHiX;
  // Pre-processing shows the bar each key before the focused view gets it, so shortcuts work from
  // anywhere.
  options |= ofPreProcess;
}

// Adds up the widths from the left: a four-letter first title takes columns 1 to 6 and the next
// starts at 7. An index without a title gives an empty rectangle.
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
    // A title that does not fit completely is left out, and so are those after it.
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

void TMenuBar::MoveTitle(int step) {
  const int n = static_cast<int>(menu_->items.size());
  for (int k = 0; k < n; ++k) {
    // Adding n keeps the left step from going negative: with 5 titles, -1 from title 0 gives 4. At
    // most n steps are tried, so a bar with nothing selectable cannot loop forever.
    current_ = ((current_ < 0 ? 0 : current_) + step + n) % n;
    if (Selectable(current_)) return;
  }
}

// Returns the chosen command, or 0 when the menu was left without one. The caller has to send the
// command.
uint16_t TMenuBar::Open(int index, bool dropDown, bool mouseHeld) {
  if (!Selectable(index)) return 0;
  TView* const savedTop = TheTopView();
  SetTheTopView(this);
  current_ = index;
  OpenState state;
  state.open = dropDown;
  state.mouseHeld = mouseHeld;
  while (!state.done) {
    DrawView();
    UpdateStatus();
    const TMenuItem& item = menu_->items[static_cast<std::size_t>(current_)];
    // An event handed back by a box must be handled by the bar first; otherwise the box would open
    // again at once and the event would be lost.
    if (state.open && item.subMenu != nullptr && !state.haveEvent) {
      RunDropDown(item, state);
      continue;
    }
    if (!state.haveEvent) GetEvent(state.event);
    state.haveEvent = false;
    const TEvent& event = state.event;
    if ((event.what & (evMouseDown | evMouseUp | evMouseMove | evMouseAuto)) != 0) {
      HandleBarMouse(event, state);
    } else if (event.what == evCommand && event.message.command != cmMenu) {
      // A command from outside the menu (the status line's Alt-X) ends the menu and is done.
      state.command = event.message.command;
      state.done = true;
    } else if (event.what == evKeyDown) {
      HandleBarKey(event, item, state);
    }
  }
  // Reset before drawing, so that no title stays highlighted.
  current_ = -1;
  SetTheTopView(savedTop);
  DrawView();
  UpdateStatus();
  return state.command;
}

void TMenuBar::RunDropDown(const TMenuItem& item, OpenState& state) {
  const TRect title = GetItemRect(current_);
  const TRect box =
      TMenuBox::BoundsFor(*item.subMenu, origin + TPoint{title.a.x, 1}, Owner()->GetExtent());
  auto* menuBox = new TMenuBox(box, item.subMenu, this);
  Owner()->Insert(menuBox);
  // The result is a copy, so it can still be read after the box is destroyed.
  const TMenuBox::Result r = menuBox->Run(state.mouseHeld);
  Owner()->Destroy(menuBox);
  // The held button counts for the first box only; one reached later with the arrow keys starts
  // without it.
  state.mouseHeld = false;
  switch (r.exit) {
    case TMenuBox::Exit::kCommand:
      state.command = r.command;
      state.done = true;
      break;
    case TMenuBox::Exit::kCancel:
      // Closes only the box; the bar stays active on its title.
      state.open = false;
      break;
    case TMenuBox::Exit::kLeft:
      // state.open stays true, so the neighbouring title's menu drops in the next round.
      MoveTitle(-1);
      break;
    case TMenuBox::Exit::kRight:
      MoveTitle(1);
      break;
    case TMenuBox::Exit::kElsewhere:
      state.event = r.event;
      state.haveEvent = true;
      break;
  }
}

void TMenuBar::HandleBarMouse(const TEvent& event, OpenState& state) {
  const bool pressOrRelease = event.what == evMouseDown || event.what == evMouseUp;
  if (!MouseInView(event.mouse.where)) {
    // A press or release outside the bar ends the menu, while mere movement there is ignored.
    if (pressOrRelease) state.done = true;
    return;
  }
  const int i = ItemAt(MakeLocal(event.mouse.where));
  if (i < 0) {
    if (event.what != evMouseMove && event.what != evMouseAuto) state.done = true;
    return;
  }
  current_ = i;
  const TMenuItem& over = menu_->items[static_cast<std::size_t>(i)];
  if (over.subMenu != nullptr) {
    state.open = true;
    // Releasing the button over a title leaves its menu open, so a simple click is enough to open
    // it.
    state.mouseHeld = event.what != evMouseUp;
  } else if (event.what == evMouseUp) {
    // A title without a sub-menu acts on release. If it is disabled, the menu still ends, but with
    // no command.
    if (!over.disabled && CommandEnabled(over.command)) state.command = over.command;
    state.done = true;
  }
}

void TMenuBar::HandleBarKey(const TEvent& event, const TMenuItem& item, OpenState& state) {
  const uint16_t key = event.keyDown.keyCode;
  if (key == kb::kLeft) {
    MoveTitle(-1);
  } else if (key == kb::kRight) {
    MoveTitle(1);
  } else if (key == kb::kDown || key == kb::kEnter) {
    // Down does nothing on a title without a sub-menu; only Enter chooses it.
    if (item.subMenu != nullptr) {
      state.open = true;
    } else if (key == kb::kEnter) {
      ChooseTitle(item, state);
    }
  } else if (key == kb::kEsc || key == kb::kF10) {
    state.done = true;
  } else if (const TMenuItem* shortcut = FindShortcut(*menu_, key)) {
    state.command = shortcut->command;
    state.done = true;
  } else {
    int i = FindAltLetter(key);
    // With the bar open the plain letter works too, but Alt combinations are tried first.
    if (i < 0 && event.keyDown.CharCode() != 0) i = FindHotLetter(event.keyDown.CharCode());
    if (i < 0) return;
    current_ = i;
    const TMenuItem& hot = menu_->items[static_cast<std::size_t>(i)];
    if (hot.subMenu != nullptr) {
      state.open = true;
    } else {
      ChooseTitle(hot, state);
    }
  }
}

void TMenuBar::ChooseTitle(const TMenuItem& item, OpenState& state) {
  // A disabled title chosen by key leaves the menu open, unlike a mouse release on it.
  if (item.disabled || !CommandEnabled(item.command)) return;
  state.command = item.command;
  state.done = true;
}

void TMenuBar::HandleEvent(TEvent& event) {
  TMenuView::HandleEvent(event);
  int index = -1;
  bool mouseHeld = false;
  switch (event.what) {
    case evMouseDown:
      // A press on the bar beside the titles gives -1: it is cleared below but opens nothing.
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
            // The key event is turned into the command in place and not cleared, so it travels on
            // as that command.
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
      if (event.message.command == cmCommandSetChanged && UpdateMenu(*menu_)) DrawView();
      return;
    default:
      return;
  }
  // Cleared before Open runs, as the event is used up even if the title cannot be selected.
  ClearEvent(event);
  if (index < 0) return;
  const uint16_t command = Open(index, true, mouseHeld);
  if (command != 0) {
    TEvent chosen;
    chosen.what = evCommand;
    chosen.message.command = command;
    // The command goes out as a new event, since the one that opened the menu is already cleared.
    PutEvent(chosen);
  }
}

}  // namespace kavelo
