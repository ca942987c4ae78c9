#include "tv/menu_box.h"

#include <algorithm>

#include "platform/input_event.h"
#include "tv/group.h"

namespace kavelo {

namespace {
// Line characters (code page 437) of the box.
constexpr uint8_t kTopLeft = 0xDA, kTopRight = 0xBF, kBottomLeft = 0xC0, kBottomRight = 0xD9;
constexpr uint8_t kHorizontal = 0xC4, kVertical = 0xB3, kTeeLeft = 0xC3, kTeeRight = 0xB4;
constexpr char kSubMenuMark[] = "\x10";  // ► after an item that opens a sub-menu
// Frame and one blank on each side of the texts; two blanks between text and shortcut.
constexpr int kSideWidth = 3;
constexpr int kParamGap = 2;

// The arrow takes the place of the shortcut text, so BoundsFor and Draw measure and align both in
// the same way; the param of an item with a sub-menu is not shown.
std::string ParamOf(const TMenuItem& item) {
  return item.subMenu != nullptr ? std::string(kSubMenuMark) : item.param;
}
}  // namespace

TMenuBox::TMenuBox(const TRect& bounds, std::shared_ptr<TMenu> menu, TMenuView* parentMenu)
    : TMenuView(bounds, std::move(menu), parentMenu) {
  state_ |= sfShadow;
  options |= ofPreProcess;
}

TRect TMenuBox::BoundsFor(const TMenu& menu, TPoint origin, const TRect& limits) {
  int width = 10;
  for (const TMenuItem& item : menu.items) {
    if (item.IsSeparator()) continue;
    const std::string param = ParamOf(item);
    const int w = CStrLen(item.name) + (param.empty() ? 0 : kParamGap + CStrLen(param));
    // A name of 8 cells with a shortcut of 5 gives w = 8 + 2 + 5 = 15 and a width of 15 + 6 - 2 =
    // 19: the frame and one blank on each side.
    width = std::max(width, w + 2 * kSideWidth - 2);
  }
  const int height = static_cast<int>(menu.items.size()) + 2;
  TPoint a = origin;
  // A box 19 wide asked for at x 70 within a limit of 80 moves to min(70, 61) = 61. The outer max
  // wins, so a box larger than the limits keeps its top-left corner inside and runs over at the
  // right or bottom.
  a.x = std::max(limits.a.x, std::min(a.x, limits.b.x - width));
  a.y = std::max(limits.a.y, std::min(a.y, limits.b.y - height));
  return TRect(a, a + TPoint{width, height});
}

// Row 0 and the outer columns belong to the frame, so a click on the frame hits no item. The index
// is not checked here.
TRect TMenuBox::GetItemRect(int index) const {
  return TRect(1, index + 1, size.x - 1, index + 2);
}

void TMenuBox::Draw() {
  const uint16_t normal = GetColor(AttrPair(1, 3));
  const uint8_t frameAttr = static_cast<uint8_t>(normal & 0xFF);
  TDrawBuffer b;
  b.MoveChar(0, kHorizontal, frameAttr, size.x);
  b.PutChar(0, kTopLeft);
  b.PutChar(size.x - 1, kTopRight);
  WriteLine(0, 0, size.x, 1, b);
  for (int i = 0; i < static_cast<int>(menu_->items.size()); ++i) {
    const TMenuItem& item = menu_->items[static_cast<std::size_t>(i)];
    if (item.IsSeparator()) {
      b.MoveChar(0, kHorizontal, frameAttr, size.x);
      b.PutChar(0, kTeeLeft);
      b.PutChar(size.x - 1, kTeeRight);
    } else {
      const uint16_t colors = ItemColors(item, i == current_);
      const uint8_t attr = static_cast<uint8_t>(colors & 0xFF);
      // The whole row is laid down in the frame colour first and the inside recoloured after, so
      // the highlight ends at the frame.
      b.MoveChar(0, ' ', frameAttr, size.x);
      b.PutChar(0, kVertical);
      b.PutChar(size.x - 1, kVertical);
      b.MoveChar(1, ' ', attr, size.x - 2);
      b.MoveCStr(kSideWidth - 1, item.name, colors, size.x - 2 * (kSideWidth - 1));
      const std::string param = ParamOf(item);
      if (!param.empty()) {
        const int len = CStrLen(param);
        // With width 19 and a text of 5 the start is 19 - 3 + 1 - 5 = 12: the text fills columns
        // 12 to 16, 17 stays blank and 18 is the frame.
        b.MoveStr(size.x - kSideWidth + 1 - len, param, attr);
      }
    }
    WriteLine(0, i + 1, size.x, 1, b);
  }
  b.MoveChar(0, kHorizontal, frameAttr, size.x);
  b.PutChar(0, kBottomLeft);
  b.PutChar(size.x - 1, kBottomRight);
  WriteLine(0, size.y - 1, size.x, 1, b);
}

void TMenuBox::Move(int step) {
  const int n = static_cast<int>(menu_->items.size());
  if (n == 0) return;
  int i = current_;
  for (int k = 0; k < n; ++k) {
    // With nothing highlighted, step 1 starts from -1 and tries item 0 first, while step -1 starts
    // from 0 and wraps to the last item. Separators are passed over, disabled items are not; if
    // all are separators the highlight stays.
    i = ((i < 0 ? (step > 0 ? -1 : 0) : i) + step + n) % n;
    if (Selectable(i)) {
      current_ = i;
      return;
    }
  }
}

// False means that Run must go on: nothing can be chosen, the command is disabled, or a sub-menu
// is to open on the next pass.
bool TMenuBox::Choose(Result& result) {
  if (!Selectable(current_)) return false;
  const TMenuItem& item = menu_->items[static_cast<std::size_t>(current_)];
  if (item.subMenu != nullptr) {
    subMenuOpen_ = true;
    return false;
  }
  // The flag dates from the last UpdateMenu, so the command set is asked as well.
  if (item.disabled || !CommandEnabled(item.command)) return false;
  result.exit = Exit::kCommand;
  result.command = item.command;
  return true;
}

// Needs a highlighted item with a sub-menu, which holds because subMenuOpen_ is set for such an
// item alone. The child's corner lies on the item's row at its last column, before BoundsFor
// shifts it to fit.
TMenuBox::Result TMenuBox::RunSubMenu() {
  const TMenuItem& item = menu_->items[static_cast<std::size_t>(current_)];
  const TRect itemRect = GetItemRect(current_);
  const TPoint at = origin + TPoint{itemRect.b.x - 1, itemRect.a.y};
  auto* box = new TMenuBox(BoundsFor(*item.subMenu, at, Owner()->GetExtent()), item.subMenu, this);
  Owner()->Insert(box);
  // The child was opened by a key or a button release, so no button is held.
  Result r = box->Run(false);
  Owner()->Destroy(box);
  return r;
}

TMenuBox::Result TMenuBox::Run(bool tracking) {
  TView* const savedTop = TheTopView();
  SetTheTopView(this);
  Result result;
  if (!Selectable(current_)) Move(1);
  TEvent event;
  bool closes = false;
  while (!closes) {
    DrawView();
    UpdateStatus();
    bool haveEvent = false;
    if (subMenuOpen_) {
      subMenuOpen_ = false;
      Result sub = RunSubMenu();
      if (sub.exit == Exit::kCommand) {
        result = sub;
        break;
      }
      if (sub.exit != Exit::kElsewhere) continue;
      event = sub.event;
      haveEvent = true;
    }
    if (!haveEvent) GetEvent(event);
    closes = HandleBoxEvent(event, tracking, result);
  }
  SetTheTopView(savedTop);
  return result;
}

bool TMenuBox::HandleBoxEvent(const TEvent& event, bool& tracking, Result& result) {
  if ((event.what & (evMouseDown | evMouseUp | evMouseMove | evMouseAuto)) != 0) {
    return HandleBoxMouse(event, tracking, result);
  }
  if (event.what == evCommand && event.message.command != cmMenu) {
    // A command from outside the menu (the status line's Alt-X): the menu closes and the
    // command goes on to the application.
    return LeaveFor(event, result);
  }
  if (event.what == evKeyDown) return HandleBoxKey(event, result);
  return false;
}

bool TMenuBox::LeaveFor(const TEvent& event, Result& result) {
  result.exit = Exit::kElsewhere;
  result.event = event;
  return true;
}

bool TMenuBox::HandleBoxMouse(const TEvent& event, bool& tracking, Result& result) {
  if (MouseInView(event.mouse.where)) {
    const int i = ItemAt(MakeLocal(event.mouse.where));
    if (i >= 0) current_ = i;
    if (event.what == evMouseDown) tracking = true;
    if (event.what == evMouseUp && i >= 0 && Choose(result)) return true;
    if (event.what == evMouseUp) tracking = false;
    return false;
  }
  if (parentMenu_ != nullptr && parentMenu_->MouseInView(event.mouse.where) &&
      parentMenu_->ItemAt(parentMenu_->MakeLocal(event.mouse.where)) ==
          parentMenu_->CurrentItem()) {
    // Over the item this box drops from: the box stays; releasing there keeps it open.
    if (event.what == evMouseUp) tracking = false;
    return false;
  }
  if (event.what == evMouseDown || (event.what == evMouseUp && tracking) ||
      (tracking && parentMenu_ != nullptr && parentMenu_->MouseInView(event.mouse.where))) {
    return LeaveFor(event, result);
  }
  return false;
}

bool TMenuBox::HandleBoxKey(const TEvent& event, Result& result) {
  const uint16_t key = event.keyDown.keyCode;
  const bool inBar = dynamic_cast<TMenuBox*>(parentMenu_) == nullptr;
  switch (key) {
    case kb::kUp:
      Move(-1);
      return false;
    case kb::kDown:
      Move(1);
      return false;
    case kb::kHome:
      current_ = -1;
      Move(1);
      return false;
    case kb::kEnd:
      current_ = 0;
      Move(-1);
      return false;
    case kb::kEnter:
      return Choose(result);
    case kb::kEsc:
      result.exit = Exit::kCancel;
      return true;
    case kb::kLeft:
      result.exit = inBar ? Exit::kLeft : Exit::kCancel;
      return true;
    case kb::kRight:
      if (Selectable(current_) && menu_->items[static_cast<std::size_t>(current_)].subMenu) {
        subMenuOpen_ = true;
        return false;
      }
      if (!inBar) return false;
      result.exit = Exit::kRight;
      return true;
    default:
      break;
  }
  // Alt + letter belongs to the bar: it may open another menu.
  if (inBar && (kb::LetterOfAltCode(key) != 0 || key == kb::kAltSpace)) {
    return LeaveFor(event, result);
  }
  if (const TMenuItem* shortcut = FindShortcut(Root()->Menu(), key)) {
    result.exit = Exit::kCommand;
    result.command = shortcut->command;
    return true;
  }
  const uint8_t letter = event.keyDown.CharCode();
  const int i = letter != 0 ? FindHotLetter(letter) : -1;
  if (i < 0) return false;
  current_ = i;
  return Choose(result);
}

}  // namespace kavelo
