/*
 * Manages a list of owned subviews, from linking and placing them to focus, modal runs, drawing
 * and event dispatch. The vector runs from back to front, so drawing walks it forwards and mouse
 * hits search it backwards. State changes pass down through SetState, while current_ marks where
 * keys and commands go. Handlers may change the list during a walk, so several loops run over a
 * copy and check HasSubview before each use.
 */
#include "tv/group.h"

#include <algorithm>

#include "tv/window.h"
#include "tv/window_place.h"

namespace kavelo {

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
  options |= ofSelectable | ofBuffered;
  eventMask = 0xFFFF;
}

TGroup::~TGroup() {
  std::vector<TView*> views;
  // The list is emptied and each owner_ cleared before the deletes, so that a view being destroyed
  // no longer finds itself linked to this group.
  views.swap(subviews_);
  current_ = nullptr;
  for (auto it = views.rbegin(); it != views.rend(); ++it) {
    (*it)->owner_ = nullptr;
    if (TheTopView() == *it) SetTheTopView(nullptr);
    delete *it;
  }
}

std::size_t TGroup::IndexOf(const TView* view) const {
  return static_cast<std::size_t>(std::find(subviews_.begin(), subviews_.end(), view) -
                                  subviews_.begin());
}

bool TGroup::HasSubview(const TView* view) const {
  return IndexOf(view) < subviews_.size();
}

void TGroup::Insert(TView* view) {
  InsertAt(view, subviews_.size());
}

void TGroup::InsertBefore(TView* view, TView* target) {
  // Taking target's index puts view one step behind it: with A, B in the list, inserting V before
  // B gives A, V, B. A target of another group counts as none.
  InsertAt(view, target != nullptr && target->owner_ == this ? IndexOf(target) : subviews_.size());
}

void TGroup::InsertAt(TView* view, std::size_t index) {
  if (view == nullptr) return;
  if (view->owner_ != nullptr) view->owner_->Remove(view);
  // Centring applies only to views that PlaceWindow left alone; a view 40 wide in a group 80 wide
  // gets x = 20.
  if (!PlaceWindow(view)) {
    if ((view->options & ofCenterX) != 0) view->origin.x = (size.x - view->size.x) / 2;
    if ((view->options & ofCenterY) != 0) view->origin.y = (size.y - view->size.y) / 2;
  }
  const bool visible = view->GetState(sfVisible);
  // The bit is cleared directly and set again through SetState at the end, so that the view is
  // shown only once it is in the list and has its owner.
  view->state_ &= static_cast<uint16_t>(~sfVisible);
  subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
  view->owner_ = this;
  if (GetState(sfActive)) view->SetState(sfActive, true);
  if (visible) view->SetState(sfVisible, true);
}

// True means the view's place is settled, even if its bounds were already right and ChangeBounds
// was not called.
bool TGroup::PlaceWindow(TView* view) {
  const TPoint design = WindowDesignSize();
  auto* window = dynamic_cast<TWindow*>(view);
  if (window == nullptr || design == TPoint{}) return false;
  const TRect place =
      WindowPlace(window->designBounds, window->growLimit, window->options, size, design);
  if (!(place == window->GetBounds())) window->ChangeBounds(place);
  return true;
}

void TGroup::Remove(TView* view) {
  if (view == nullptr || view->owner_ != this) return;
  const bool visible = view->GetState(sfVisible);
  // Hidden while still linked, because SetState may need the owner. The visible bit is put back
  // below without drawing, so that a later Insert shows the view again.
  if (visible) view->SetState(sfVisible, false);
  if (current_ == view) {
    if (view->GetState(sfFocused)) view->SetState(sfFocused, false);
    current_ = nullptr;
  }
  subviews_.erase(subviews_.begin() + static_cast<std::ptrdiff_t>(IndexOf(view)));
  view->owner_ = nullptr;
  if (visible) view->state_ |= sfVisible;
}

void TGroup::Destroy(TView* view) {
  if (view == nullptr) return;
  Remove(view);
  delete view;
}

TView* TGroup::FirstThat(const std::function<bool(TView*)>& test) const {
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    if (test(*it)) return *it;
  }
  return nullptr;
}

// Views that action removes are skipped, and views it adds are not visited.
void TGroup::ForEach(const std::function<void(TView*)>& action) {
  const std::vector<TView*> views = subviews_;
  for (TView* v : views) {
    if (HasSubview(v)) action(v);
  }
}

TView* TGroup::FirstMatch(uint16_t stateMask, uint16_t optionMask) const {
  return FirstThat(
      [&](TView* v) { return v->GetState(stateMask) && (v->options & optionMask) == optionMask; });
}

// The old view loses the focus before the new one gets it, and current_ changes only after the
// state calls, so Current() still gives the old view during them. kEnter leaves the old view
// selected and kLeave does not select the new one; ExecView uses the pair to keep the outer view's
// selection during a modal run.
void TGroup::SetCurrent(TView* view, SelectMode mode) {
  if (current_ == view) return;
  Lock();
  if (current_ != nullptr && GetState(sfFocused)) current_->SetState(sfFocused, false);
  if (mode != SelectMode::kEnter && current_ != nullptr) current_->SetState(sfSelected, false);
  if (mode != SelectMode::kLeave && view != nullptr) view->SetState(sfSelected, true);
  if (GetState(sfFocused) && view != nullptr) view->SetState(sfFocused, true);
  current_ = view;
  Unlock();
}

namespace {
bool Selectable(const TView* v) {
  return v->GetState(sfVisible) && !v->GetState(sfDisabled) && (v->options & ofSelectable) != 0;
}
}  // namespace

void TGroup::SelectNext(bool forwards) {
  const std::size_t n = subviews_.size();
  if (n == 0) return;
  // With no current view the search starts one step outside: for n = 3, forwards tries 0, 1, 2 and
  // backwards 2, 1, 0.
  const std::size_t start = current_ != nullptr ? IndexOf(current_) : (forwards ? n - 1 : 0);
  for (std::size_t k = 1; k <= n; ++k) {
    TView* v = subviews_[forwards ? (start + k) % n : (start + n - k) % n];
    if (Selectable(v)) {
      v->Select();
      return;
    }
  }
}

bool TGroup::FocusNext(bool forwards) {
  const std::size_t n = subviews_.size();
  if (n == 0) return true;
  const std::size_t start = current_ != nullptr ? IndexOf(current_) : (forwards ? n - 1 : 0);
  for (std::size_t k = 1; k <= n; ++k) {
    TView* v = subviews_[forwards ? (start + k) % n : (start + n - k) % n];
    // Back at the current view means that no other one qualifies, which counts as success.
    if (v == current_) return true;
    if (Selectable(v)) return v->Focus();
  }
  return true;
}

void TGroup::ResetCurrent() {
  SetCurrent(FirstMatch(sfVisible, ofSelectable), SelectMode::kNormal);
}

uint16_t TGroup::ExecView(TView* view) {
  if (view == nullptr) return cmCancel;
  const uint16_t savedOptions = view->options;
  TGroup* const savedOwner = view->owner_;
  TView* const savedTop = TheTopView();
  TView* const savedCurrent = current_;
  const TCommandSet savedCommands = GetCommands();
  SetTheTopView(view);
  // Not selectable while modal, so that ResetCurrent and the Tab search pass over it.
  view->options &= static_cast<uint16_t>(~ofSelectable);
  view->SetState(sfModal, true);
  if (savedOwner == nullptr) Insert(view);
  SetCurrent(view, SelectMode::kEnter);
  const uint16_t result = view->Execute();
  // A view that came without an owner leaves without one and is not deleted; the caller still owns
  // it.
  if (savedOwner == nullptr) Remove(view);
  SetCurrent(savedCurrent, SelectMode::kLeave);
  view->SetState(sfModal, false);
  view->options = savedOptions;
  SetTheTopView(savedTop);
  SetCommands(savedCommands);
  return result;
}

// An endState_ of 0 means "keep running", so command 0 cannot end the loop. If EndModal(cmOK)
// stores 10 and Valid(10) refuses, the state is reset and events are read again.
uint16_t TGroup::Execute() {
  do {
    endState_ = 0;
    do {
      TEvent event;
      GetEvent(event);
      HandleEvent(event);
      if (event.what != evNothing) EventError(event);
    } while (endState_ == 0);
  } while (!Valid(endState_));
  return endState_;
}

void TGroup::EndModal(uint16_t command) {
  if (GetState(sfModal)) {
    endState_ = command;
  } else {
    TView::EndModal(command);
  }
}

// Releasing the focus concerns just the current view, and only if it has ofValidate. For other
// commands the first refusal ends the round, and later views are not asked.
bool TGroup::Valid(uint16_t command) {
  if (command == cmReleasedFocus) {
    return current_ == nullptr || (current_->options & ofValidate) == 0 || current_->Valid(command);
  }
  const std::vector<TView*> views = subviews_;
  for (TView* v : views) {
    if (HasSubview(v) && !v->Valid(command)) return false;
  }
  return true;
}

uint16_t TGroup::GetHelpCtx() const {
  uint16_t h = current_ != nullptr ? current_->GetHelpCtx() : hcNoContext;
  if (h == hcNoContext) h = TView::GetHelpCtx();
  return h;
}

void TGroup::EventError(TEvent& event) {
  if (Owner() != nullptr) Owner()->EventError(event);
}

void TGroup::Draw() {
  if ((options & ofBuffered) == 0 || size.x <= 0 || size.y <= 0) {
    Redraw();
    return;
  }
  if (!HasBuffer()) {
    buffer_.assign(static_cast<std::size_t>(size.x * size.y), Cell{});
    // The counter is changed directly because Unlock would call DrawView now that the buffer
    // exists, and so enter Draw again.
    ++lockFlag_;
    Redraw();
    --lockFlag_;
  }
  WriteBuf(0, 0, size.x, size.y, buffer_.data());
}

void TGroup::Redraw() {
  const std::vector<TView*> views = subviews_;
  for (TView* v : views) {
    if (!HasSubview(v) || !v->GetState(sfVisible)) continue;
    if (areaClip_) {
      TRect r = v->GetBounds();
      r.Intersect(clip_);
      if (r.IsEmpty()) continue;
    }
    v->DrawView();
  }
}

void TGroup::DrawArea(const TRect& area) {
  const TRect savedClip = clip_;
  const bool savedFlag = areaClip_;
  clip_ = area;
  // A nested call can only narrow the outer area; both clip fields are restored afterwards.
  if (savedFlag) clip_.Intersect(savedClip);
  clip_.Intersect(GetExtent());
  areaClip_ = true;
  if (!clip_.IsEmpty()) Redraw();
  clip_ = savedClip;
  areaClip_ = savedFlag;
}

void TGroup::Lock() {
  ++lockFlag_;
}

void TGroup::Unlock() {
  // Only the outermost Unlock draws, and an unmatched one is ignored.
  if (lockFlag_ > 0 && --lockFlag_ == 0 && HasBuffer()) DrawView();
}

void TGroup::FreeBuffer() {
  buffer_.clear();
  buffer_.shrink_to_fit();
  for (TView* v : subviews_) {
    if (auto* g = dynamic_cast<TGroup*>(v)) g->FreeBuffer();
  }
}

void TGroup::ChangeBounds(const TRect& bounds) {
  // Must be taken before SetBounds replaces size: going from 80x23 to 100x30 gives {20, 7}. A pure
  // move gives {0, 0} and leaves subviews and buffer alone.
  const TPoint delta = (bounds.b - bounds.a) - size;
  SetBounds(bounds);
  if (delta == TPoint{0, 0}) return;
  // The cells no longer fit the new size; the next buffered Draw allocates and fills them anew.
  buffer_.clear();
  const std::vector<TView*> views = subviews_;
  for (TView* v : views) {
    if (PlaceWindow(v)) continue;
    TRect r;
    v->CalcBounds(r, delta);
    v->ChangeBounds(r);
  }
}

void TGroup::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  if ((state & (sfActive | sfDragging)) != 0) {
    Lock();
    ForEach([&](TView* v) { v->SetState(state & (sfActive | sfDragging), enable); });
    Unlock();
  }
  if ((state & sfFocused) != 0 && current_ != nullptr) current_->SetState(sfFocused, enable);
  if ((state & sfExposed) != 0) {
    ForEach([&](TView* v) {
      // Hidden subviews do not become exposed with the group, but losing exposure reaches all of
      // them.
      if (!enable || v->GetState(sfVisible)) v->SetState(sfExposed, enable);
    });
    if (!enable) FreeBuffer();
  }
}

void TGroup::HandleBy(TView* view, TEvent& event) {
  if (view == nullptr) return;
  // A disabled view gets no mouse, key or command events but still receives broadcasts.
  if (view->GetState(sfDisabled) && (event.what & (positionalEvents | focusedEvents)) != 0) {
    return;
  }
  if ((event.what & view->eventMask) != 0) view->HandleEvent(event);
}

void TGroup::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if ((event.what & focusedEvents) != 0) {
    const std::vector<TView*> views = subviews_;
    phase_ = Phase::kPreProcess;
    // Each phase stops once a view has cleared the event. A view with both process options can see
    // an unused event twice.
    for (TView* v : views) {
      if (event.what == evNothing) break;
      if (HasSubview(v) && (v->options & ofPreProcess) != 0) HandleBy(v, event);
    }
    phase_ = Phase::kFocused;
    if (event.what != evNothing) HandleBy(current_, event);
    phase_ = Phase::kPostProcess;
    for (TView* v : views) {
      if (event.what == evNothing) break;
      if (HasSubview(v) && (v->options & ofPostProcess) != 0) HandleBy(v, event);
    }
    phase_ = Phase::kFocused;
  } else if ((event.what & positionalEvents) != 0) {
    phase_ = Phase::kFocused;
    // Only the frontmost view hit is tried; if it is disabled or ignores the event, views behind
    // it do not get it.
    HandleBy(FirstThat([&](TView* v) { return v->ContainsMouse(event); }), event);
  } else if (event.what != evNothing) {
    phase_ = Phase::kFocused;
    const std::vector<TView*> views = subviews_;
    for (TView* v : views) {
      if (event.what == evNothing) break;
      if (HasSubview(v)) HandleBy(v, event);
    }
  }
}

}  // namespace kavelo
