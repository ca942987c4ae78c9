/*
 * Carries out a view's moves, redraws, colour lookups, event waits, focus changes and command
 * switches, mostly by following owner_ upwards. A drag passes each step through MoveGrow to
 * Locate, which calls ChangeBounds and has the owner repaint the old and new areas. Focus works
 * from the outer owners inwards and ends in the owner's SetCurrent. Changes to the enabled
 * commands end in SetCommands, which writes the state shared through TvGlobals() and tells the
 * application.
 */
#include "tv/view.h"

#include <algorithm>
#include <climits>

#include "platform/input_event.h"
#include "tv/group.h"
#include "tv/program.h"
#include "tv/tv_state.h"

namespace kavelo {

TView* TView::TheTopView() {
  return TvGlobals().topView;
}

void TView::SetTheTopView(TView* view) {
  TvGlobals().topView = view;
}

bool TView::CommandSetChanged() {
  return TvGlobals().commandSetChanged;
}

void TView::ClearCommandSetChanged() {
  TvGlobals().commandSetChanged = false;
}

TView::TView(const TRect& bounds) {
  SetBounds(bounds);
}

TView::~TView() {
  // The owner must drop its pointer before the view is gone. Derived parts are already destroyed
  // here, so virtual calls made on this view during Remove reach TView's versions.
  if (owner_ != nullptr) owner_->Remove(this);
}

TRect TView::GetBounds() const {
  return TRect(origin, origin + size);
}

TRect TView::GetExtent() const {
  return TRect(0, 0, size.x, size.y);
}

TRect TView::ShadowBounds() const {
  TRect r = GetBounds();
  // The shadow is added whether or not sfShadow is set, so the repaint after clearing that flag
  // still covers the cells the shadow leaves.
  r.b += kShadowSize;
  return r;
}

void TView::SetBounds(const TRect& bounds) {
  origin = bounds.a;
  size = bounds.b - bounds.a;
}

void TView::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
  min = {0, 0};
  if (owner_ != nullptr) {
    max = owner_->size;
  } else {
    max = {INT_MAX, INT_MAX};
  }
}

void TView::CalcBounds(TRect& bounds, TPoint delta) {
  bounds = GetBounds();
  // The owner already has its new size here; delta is how much it changed.
  const TPoint s = owner_ != nullptr ? owner_->size : size;
  auto grow = [&](int& edge, int ownerSize, int change) {
    if ((growMode & gfGrowRel) != 0 && ownerSize != change) {
      int old = ownerSize - change;
      // Scales the edge by new size over old size, with half the old size added for rounding. When
      // an owner grows from 80 to 100, edge 41 becomes (4100 + 40) / 80 = 51. The test above keeps
      // old from being zero.
      edge = (edge * ownerSize + old / 2) / old;
    } else {
      edge += change;
    }
  };
  if ((growMode & gfGrowLoX) != 0) grow(bounds.a.x, s.x, delta.x);
  if ((growMode & gfGrowHiX) != 0) grow(bounds.b.x, s.x, delta.x);
  if ((growMode & gfGrowLoY) != 0) grow(bounds.a.y, s.y, delta.y);
  if ((growMode & gfGrowHiY) != 0) grow(bounds.b.y, s.y, delta.y);
  TPoint min, max;
  SizeLimits(min, max);
  // std::clamp needs its low bound not above its high one; the max ensures that, and lets the
  // minimum win when the two limits conflict.
  bounds.b.x = bounds.a.x + std::clamp(bounds.b.x - bounds.a.x, min.x, std::max(min.x, max.x));
  bounds.b.y = bounds.a.y + std::clamp(bounds.b.y - bounds.a.y, min.y, std::max(min.y, max.y));
}

// The top left corner stays as asked and only the size is limited. The resize itself goes through
// the virtual ChangeBounds, so overrides take part in every effective move.
void TView::Locate(TRect bounds) {
  TPoint min, max;
  SizeLimits(min, max);
  bounds.b.x = bounds.a.x + std::clamp(bounds.b.x - bounds.a.x, min.x, std::max(min.x, max.x));
  bounds.b.y = bounds.a.y + std::clamp(bounds.b.y - bounds.a.y, min.y, std::max(min.y, max.y));
  // Must be taken before ChangeBounds, or the cells the view leaves would not be repainted.
  TRect old = ShadowBounds();
  if (bounds == GetBounds()) return;
  ChangeBounds(bounds);
  if (owner_ != nullptr && GetState(sfVisible)) {
    old.Union(ShadowBounds());
    owner_->DrawArea(old);
  }
}

void TView::MoveTo(int x, int y) {
  Locate(TRect(TPoint{x, y}, TPoint{x, y} + size));
}

void TView::GrowTo(int x, int y) {
  // x and y are the new width and height, not a corner.
  Locate(TRect(origin, origin + TPoint{x, y}));
}

namespace {

// Limits the size first, because the position limits depend on it. With limits 0 to 80 and width
// 20, p.x may run from -19 to 79; dmLimitHiX lowers the upper end to 60.
void MoveGrow(TView& view, TPoint p, TPoint s, const TRect& limits, TPoint minSize, TPoint maxSize,
              uint8_t mode) {
  s.x = std::clamp(s.x, minSize.x, std::max(minSize.x, maxSize.x));
  s.y = std::clamp(s.y, minSize.y, std::max(minSize.y, maxSize.y));
  // Without a limit at least one cell of the view stays inside the limits.
  p.x = std::clamp(p.x, limits.a.x - s.x + 1, std::max(limits.a.x - s.x + 1, limits.b.x - 1));
  p.y = std::clamp(p.y, limits.a.y - s.y + 1, std::max(limits.a.y - s.y + 1, limits.b.y - 1));
  if ((mode & dmLimitLoX) != 0) p.x = std::max(p.x, limits.a.x);
  if ((mode & dmLimitLoY) != 0) p.y = std::max(p.y, limits.a.y);
  // The high limits come after the low ones and so win when the view is larger than the limits:
  // width 90 in 0 to 80 with both flags gives p.x = -10.
  if ((mode & dmLimitHiX) != 0) p.x = std::min(p.x, limits.b.x - s.x);
  if ((mode & dmLimitHiY) != 0) p.y = std::min(p.y, limits.b.y - s.y);
  view.Locate(TRect(p, p + s));
}

}  // namespace

void TView::DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize) {
  SetState(sfDragging, true);
  if (event.what == evMouseDown) {
    if ((mode & dmDragMove) != 0) {
      // The offset keeps the grabbed cell under the mouse. It also absorbs the difference between
      // screen and owner coordinates: origin 10 and mouse 35 give -25, so a mouse at 38 puts the
      // origin at 13.
      const TPoint offset = origin - event.mouse.where;
      do {
        MoveGrow(*this, event.mouse.where + offset, size, limits, minSize, maxSize, mode);
      } while (MouseEvent(event, evMouseMove));
    } else {
      // The same idea for the size: width 20 and mouse 29 give -9, so a mouse at 33 makes the
      // width 24. The release ends the loop without another step.
      const TPoint offset = size - event.mouse.where;
      do {
        MoveGrow(*this, origin, event.mouse.where + offset, limits, minSize, maxSize, mode);
      } while (MouseEvent(event, evMouseMove));
    }
  } else {
    const TRect saved = GetBounds();
    for (;;) {
      KeyEvent(event);
      const bool shift = (event.keyDown.controlKeyState & (kShiftLeft | kShiftRight)) != 0;
      TPoint p = origin;
      TPoint s = size;
      TPoint step{0, 0};
      switch (event.keyDown.keyCode) {
        case kb::kLeft:
          step = {-1, 0};
          break;
        case kb::kRight:
          step = {1, 0};
          break;
        case kb::kUp:
          step = {0, -1};
          break;
        case kb::kDown:
          step = {0, 1};
          break;
        case kb::kEnter:
          break;
        case kb::kEsc:
          Locate(saved);
          break;
        default:
          // Continues the for loop, so other keys change nothing and the next key is awaited.
          continue;
      }
      // The breaks above leave only the switch; this one ends the drag.
      if (event.keyDown.keyCode == kb::kEnter || event.keyDown.keyCode == kb::kEsc) break;
      // Shift resizes only if dmDragGrow is allowed; otherwise a shifted arrow still moves the
      // view when dmDragMove permits it.
      if (shift && (mode & dmDragGrow) != 0) {
        s += step;
      } else if ((mode & dmDragMove) != 0) {
        p += step;
      }
      MoveGrow(*this, p, s, limits, minSize, maxSize, mode);
    }
  }
  SetState(sfDragging, false);
}

TPoint TView::MakeGlobal(TPoint local) const {
  // Adds every origin up to and including the top view's, which gives screen coordinates.
  // MakeLocal subtracts the same chain.
  for (const TView* v = this; v != nullptr; v = v->owner_) local += v->origin;
  return local;
}

TPoint TView::MakeLocal(TPoint global) const {
  for (const TView* v = this; v != nullptr; v = v->owner_) global -= v->origin;
  return global;
}

bool TView::MouseInView(TPoint globalMouse) const {
  return GetExtent().Contains(MakeLocal(globalMouse));
}

bool TView::ContainsMouse(const TEvent& event) const {
  return GetState(sfVisible) && MouseInView(event.mouse.where);
}

void TView::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', MapColor(1), size.x);
  WriteLine(0, 0, size.x, size.y, b);
}

void TView::DrawView() {
  if (Exposed()) Draw();
}

void TView::Show() {
  // The test spares a repaint and a new choice of current view when nothing changes.
  if (!GetState(sfVisible)) SetState(sfVisible, true);
}

void TView::Hide() {
  if (GetState(sfVisible)) SetState(sfVisible, false);
}

const TPalette& TView::GetPalette() const {
  static const TPalette kNone;
  return kNone;
}

// Each non-empty palette turns the index into one for the next owner's palette; empty palettes
// pass it on unchanged. If entry 1 here holds 4, the next palette is asked for its entry 4. Index
// 0, or one past a palette's size, yields kErrorAttr.
uint8_t TView::MapColor(uint8_t color) const {
  if (color == 0) return kErrorAttr;
  int c = color;
  for (const TView* v = this; v != nullptr; v = v->owner_) {
    const TPalette& p = v->GetPalette();
    if (p.IsEmpty()) continue;
    if (c > p.Size()) return kErrorAttr;
    c = p[c];
    // 0 is a real attribute only in the application's palette, at the top.
    if (c == 0 && v->owner_ != nullptr) return kErrorAttr;
  }
  return static_cast<uint8_t>(c);
}

uint16_t TView::GetColor(uint16_t colors) const {
  const uint8_t low = MapColor(static_cast<uint8_t>(colors & 0xFF));
  // A zero high byte means no second colour and stays 0, where MapColor would return kErrorAttr.
  const uint8_t high = (colors >> 8) != 0 ? MapColor(static_cast<uint8_t>(colors >> 8)) : 0;
  return AttrPair(low, high);
}

void TView::SetCursor(int x, int y) {
  cursor = {x, y};
}

void TView::ShowCursor() {
  SetState(sfCursorVis, true);
}

void TView::HideCursor() {
  SetState(sfCursorVis, false);
}

void TView::NormalCursor() {
  SetState(sfCursorIns, false);
}

void TView::BlockCursor() {
  SetState(sfCursorIns, true);
}

void TView::HandleEvent(TEvent& event) {
  if (event.what == evMouseDown && (state_ & (sfSelected | sfDisabled)) == 0 &&
      (options & ofSelectable) != 0) {
    // A click that selects the view is normally used up by doing so. With ofFirstClick it stays
    // alive for an override's further handling, unless the focus change was refused.
    if (!Focus() || (options & ofFirstClick) == 0) ClearEvent(event);
  }
}

void TView::GetEvent(TEvent& event) {
  if (owner_ != nullptr) {
    owner_->GetEvent(event);
  } else {
    event = TEvent{};
  }
}

void TView::PutEvent(const TEvent& event) {
  if (owner_ != nullptr) owner_->PutEvent(event);
}

void TView::ClearEvent(TEvent& event) {
  event.what = evNothing;
  // message() returns this pointer as the answer. A handler that replies with something else must
  // set infoPtr after this call.
  event.message.infoPtr = this;
}

void TView::KeyEvent(TEvent& event) {
  do {
    GetEvent(event);
  } while (event.what != evKeyDown);
}

bool TView::MouseEvent(TEvent& event, uint16_t mask) {
  do {
    // A release always ends the wait, even when the mask does not ask for it, so drag loops stop.
    GetEvent(event);
  } while ((event.what & (mask | evMouseUp)) == 0);
  return event.what != evMouseUp;
}

void TView::EventError(TEvent& event) {
  if (owner_ != nullptr) owner_->EventError(event);
}

uint16_t TView::Execute() {
  return cmCancel;
}

void TView::EndModal(uint16_t command) {
  TView* top = TopView();
  // Without the test against this, a top view that uses this version would call itself endlessly.
  if (top != nullptr && top != this) top->EndModal(command);
}

bool TView::Valid(uint16_t /*command*/) {
  return true;
}

uint16_t TView::GetHelpCtx() const {
  return GetState(sfDragging) ? hcDragging : helpCtx;
}

void TView::SetState(uint16_t state, bool enable) {
  if (enable) {
    state_ |= state;
  } else {
    state_ &= static_cast<uint16_t>(~state);
  }
  if (owner_ == nullptr) return;
  // Compares the whole argument, so a combination such as sfVisible | sfShadow changes the bits
  // but triggers none of these actions. Pass one flag per call.
  switch (state) {
    case sfVisible:
      // Comes before the repaint, because writes from a view without sfExposed are dropped.
      if (owner_->GetState(sfExposed)) SetState(sfExposed, enable);
      owner_->DrawArea(ShadowBounds());
      if ((options & ofSelectable) != 0) owner_->ResetCurrent();
      break;
    case sfShadow:
      owner_->DrawArea(ShadowBounds());
      break;
    case sfFocused:
      message(owner_, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus,
              static_cast<void*>(this));
      break;
    default:
      break;
  }
}

bool TView::Focus() {
  if ((state_ & (sfSelected | sfModal)) != 0 || owner_ == nullptr) return true;
  // The owners are focused first, so a refusal further in can leave outer views already selected.
  if (!owner_->Focus()) return false;
  TView* current = owner_->current_;
  if (current != nullptr && (current->options & ofValidate) != 0 &&
      !current->Valid(cmReleasedFocus)) {
    return false;
  }
  // Select does nothing for a view without ofSelectable, yet Focus still returns true.
  Select();
  return true;
}

void TView::Select() {
  if ((options & ofSelectable) == 0 || owner_ == nullptr) return;
  // MakeFirst can make the owner reset its current view, so SetCurrent comes last to have the
  // final say.
  if ((options & ofTopSelect) != 0) MakeFirst();
  owner_->SetCurrent(this, TGroup::SelectMode::kNormal);
}

void TView::MakeFirst() {
  if (owner_ != nullptr) PutInFrontOf(owner_->First());
}

void TView::PutInFrontOf(TView* target) {
  if (owner_ == nullptr || target == this || (target != nullptr && target->owner_ != owner_)) {
    return;
  }
  TGroup* g = owner_;
  std::vector<TView*>& list = g->subviews_;
  // The list runs from back to front. The view is erased before the target is looked up, since
  // erasing may shift the target: in A, B, C, moving A in front of C leaves B, C, finds C at 1 and
  // inserts at 2, giving B, C, A.
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(g->IndexOf(this)));
  const std::size_t at = target == nullptr ? 0 : g->IndexOf(target) + 1;
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), this);
  if (GetState(sfVisible)) {
    g->DrawArea(ShadowBounds());
    if ((options & ofSelectable) != 0) g->ResetCurrent();
  }
}

TView* TView::NextView() const {
  if (owner_ == nullptr) return nullptr;
  const std::size_t i = owner_->IndexOf(this);
  return i == 0 ? nullptr : owner_->subviews_[i - 1];
}

TView* TView::PrevView() const {
  if (owner_ == nullptr) return nullptr;
  const std::size_t i = owner_->IndexOf(this) + 1;
  return i < owner_->subviews_.size() ? owner_->subviews_[i] : nullptr;
}

// A view set through SetTheTopView takes precedence. Otherwise the nearest modal view counts,
// starting with this one; the result is nullptr if there is none.
TView* TView::TopView() {
  if (TvGlobals().topView != nullptr) return TvGlobals().topView;
  TView* v = this;
  while (v != nullptr && !v->GetState(sfModal)) v = v->owner_;
  return v;
}

bool TView::CommandEnabled(uint16_t command) {
  return TvGlobals().commandSet.Has(command);
}

void TView::EnableCommand(uint16_t command) {
  TCommandSet s;
  s += command;
  SetCmdState(s, true);
}

void TView::DisableCommand(uint16_t command) {
  TCommandSet s;
  s += command;
  SetCmdState(s, false);
}

void TView::EnableCommands(const TCommandSet& commands) {
  SetCmdState(commands, true);
}

void TView::DisableCommands(const TCommandSet& commands) {
  SetCmdState(commands, false);
}

TCommandSet TView::GetCommands() {
  return TvGlobals().commandSet;
}

void TView::SetCommands(const TCommandSet& commands) {
  // An unchanged set neither raises the flag nor notifies the application, so repeated enabling or
  // disabling costs no redraw.
  if (commands == TvGlobals().commandSet) return;
  TvGlobals().commandSet = commands;
  TvGlobals().commandSetChanged = true;
  if (TProgram::application != nullptr) TProgram::application->ShowCommandSetChange();
}

void TView::SetCmdState(const TCommandSet& commands, bool enable) {
  TCommandSet s = TvGlobals().commandSet;
  if (enable) {
    s.EnableCmd(commands);
  } else {
    s.DisableCmd(commands);
  }
  SetCommands(s);
}

void* message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr) {
  if (receiver == nullptr) return nullptr;
  TEvent event;
  event.what = what;
  event.message.command = command;
  event.message.infoPtr = infoPtr;
  receiver->HandleEvent(event);
  // Only a cleared event counts as answered; otherwise the sender's own infoPtr would look like a
  // reply.
  return event.what == evNothing ? event.message.infoPtr : nullptr;
}

void* message(TView* receiver, uint16_t what, uint16_t command, int32_t infoInt) {
  if (receiver == nullptr) return nullptr;
  TEvent event;
  event.what = what;
  event.message.command = command;
  event.message.infoInt = infoInt;
  receiver->HandleEvent(event);
  return event.what == evNothing ? event.message.infoPtr : nullptr;
}

}  // namespace kavelo
