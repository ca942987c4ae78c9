#pragma once
// TGroup: a view made of subviews. It owns them (deletes them when it is deleted) and keeps
// them in one list that is both the Tab order (insertion order) and the Z-order (a view
// inserted later lies in front). One subview is current (selected); the focus chain runs
// from the application through the current views.
//
// Events reach the subviews in three phases for keys and commands (the pre-process views,
// the current view, the post-process views), the frontmost view under the mouse for mouse
// events, and every subview for broadcasts. A group with ofBuffered keeps a copy of what
// it drew and redraws from it until the copy is released.

#include <functional>
#include <vector>

#include "tv/view.h"

namespace kavelo {

class TGroup : public TView {
 public:
  enum class Phase { kFocused, kPreProcess, kPostProcess };
  enum class SelectMode { kNormal, kEnter, kLeave };

  explicit TGroup(const TRect& bounds);
  ~TGroup() override;

  // Takes ownership of view and puts it in front of all subviews; nullptr is ignored.
  void Insert(TView* view);
  // Takes ownership of view and puts it directly behind target (nullptr: in front).
  void InsertBefore(TView* view, TView* target);
  // Takes view out of the group without deleting it; ownership goes to the caller.
  void Remove(TView* view);
  // Removes view and deletes it.
  void Destroy(TView* view);

  // Subviews, from the back (first inserted) to the front.
  const std::vector<TView*>& Subviews() const { return subviews_; }
  TView* Current() const { return current_; }
  // The frontmost subview, or nullptr.
  TView* First() const { return subviews_.empty() ? nullptr : subviews_.back(); }
  // The frontmost subview for which test is true, or nullptr.
  TView* FirstThat(const std::function<bool(TView*)>& test) const;
  // Calls action for each subview, from the back to the front.
  void ForEach(const std::function<void(TView*)>& action);
  // The frontmost visible subview holding all bits of stateMask and optionMask.
  TView* FirstMatch(uint16_t stateMask, uint16_t optionMask) const;

  void SetCurrent(TView* view, SelectMode mode);
  // Makes the next (forwards) or previous selectable subview in Tab order current.
  void SelectNext(bool forwards);
  // As SelectNext, but through Focus (the current view may refuse).
  bool FocusNext(bool forwards);
  // Makes the frontmost visible selectable subview current.
  void ResetCurrent();

  // Runs view modally inside this group (inserted for the time if it has no owner) and
  // returns the command that ended it. The command set is restored afterwards.
  uint16_t ExecView(TView* view);
  uint16_t Execute() override;
  void EndModal(uint16_t command) override;
  // A group is valid when all its subviews are.
  bool Valid(uint16_t command) override;
  uint16_t GetHelpCtx() const override;
  // The subviews' values one after the other, in insertion order.
  std::size_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;
  void EventError(TEvent& event) override;

  void Draw() override;
  // Draws all subviews (the cached copy is not used).
  void Redraw();
  // Redraws the subviews in area (this group's coordinates), e.g. after a view moved away.
  void DrawArea(const TRect& area);
  // Collects the drawing of the subviews in the buffer; Unlock shows it at once.
  void Lock();
  void Unlock();
  // Releases the cached drawing of this group and of every group inside it.
  void FreeBuffer();

  void ChangeBounds(const TRect& bounds) override;
  void SetState(uint16_t state, bool enable) override;
  void HandleEvent(TEvent& event) override;

  Phase phase() const { return phase_; }

 protected:
  // The size for which the windows in this group have their own places (window_place.h):
  // a group that returns one places its windows by their design bounds and grow limits when
  // they are inserted and whenever it changes its size. {0, 0} (the default): windows follow
  // their grow modes like every other view.
  virtual TPoint WindowDesignSize() const { return TPoint{}; }

  uint16_t endState_ = 0;

 private:
  friend class TView;

  void HandleBy(TView* view, TEvent& event);
  bool HasSubview(const TView* view) const;
  // Places view by WindowDesignSize when it is a window and this group places windows;
  // false when it is left to the caller.
  bool PlaceWindow(TView* view);
  void InsertAt(TView* view, std::size_t index);
  std::size_t IndexOf(const TView* view) const;
  bool HasBuffer() const { return !buffer_.empty(); }

  std::vector<TView*> subviews_;
  TView* current_ = nullptr;
  Phase phase_ = Phase::kFocused;
  TRect clip_;  // with areaClip_: the area DrawArea redraws
  bool areaClip_ = false;
  std::vector<Cell> buffer_;  // size.x * size.y cells while the cached drawing is valid
  int lockFlag_ = 0;
};

}  // namespace kavelo
