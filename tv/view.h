#pragma once
// TView: a rectangle of the screen that draws itself and handles events. Every view lives
// in an owner (a TGroup) except the application at the top; its bounds are relative to the
// owner. A view draws by filling lines (TDrawBuffer) and writing them: the write is clipped
// to the owner and to the views in front, and shows only where the view is exposed.
// Colours are indexes into the view's palette, mapped through the owners' palettes up to
// the application's palette, which yields the attribute.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/console.h"
#include "tv/command_set.h"
#include "tv/commands.h"
#include "tv/draw_buffer.h"
#include "tv/event.h"
#include "tv/palette.h"
#include "tv/rect.h"
#include "tv/view_flags.h"

namespace kavelo {

class TGroup;

class TView {
 public:
  explicit TView(const TRect& bounds);
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;
  // A view still in a group is removed from it first.
  virtual ~TView();

  // Geometry, in the owner's coordinates.
  TRect GetBounds() const;
  TRect GetExtent() const;  // (0,0)-(size)
  // Moves and resizes the view to bounds (limited by SizeLimits) and redraws what changed.
  void Locate(TRect bounds);
  void MoveTo(int x, int y);
  void GrowTo(int x, int y);
  // Sets origin and size without drawing.
  void SetBounds(const TRect& bounds);
  // Called when the owner wants the view at new bounds (after the owner resized).
  virtual void ChangeBounds(const TRect& bounds);
  // The bounds the view gets when its owner's size changes by delta (grow modes).
  virtual void CalcBounds(TRect& bounds, TPoint delta);
  // The least and the largest size the view may take.
  virtual void SizeLimits(TPoint& min, TPoint& max);
  // Moves (dmDragMove) or resizes (dmDragGrow) the view by mouse (event is the mouse-down)
  // or keyboard (arrows; Enter ends, Esc restores) inside limits.
  void DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);

  TPoint MakeGlobal(TPoint local) const;
  TPoint MakeLocal(TPoint global) const;
  bool MouseInView(TPoint globalMouse) const;
  bool ContainsMouse(const TEvent& event) const;

  // Drawing.
  virtual void Draw();
  // Draws the view if any part of it can be seen.
  void DrawView();
  bool Exposed() const;
  void Show();
  void Hide();

  void WriteBuf(int x, int y, int w, int h, const Cell* cells);
  void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buffer);
  void WriteChar(int x, int y, uint8_t ch, uint8_t color, int count);
  void WriteStr(int x, int y, std::string_view text, uint8_t color);

  // Colours.
  virtual const TPalette& GetPalette() const;
  // The attribute of colour index color of this view's palette.
  uint8_t MapColor(uint8_t color) const;
  // Two colours at once: the low byte of colors and the high byte, as an AttrPair.
  uint16_t GetColor(uint16_t colors) const;

  // Cursor (shown only while the view is focused and the cell is not covered).
  void SetCursor(int x, int y);
  void ShowCursor();
  void HideCursor();
  void NormalCursor();
  void BlockCursor();

  // Events.
  virtual void HandleEvent(TEvent& event);
  // The next event (from the application, which waits for the console).
  virtual void GetEvent(TEvent& event);
  // Makes event the next one GetEvent returns.
  virtual void PutEvent(const TEvent& event);
  // Marks the event as used by this view.
  void ClearEvent(TEvent& event);
  // Waits for a key; other events are dropped.
  void KeyEvent(TEvent& event);
  // Waits for a mouse event of mask; false when the button was released (evMouseUp).
  bool MouseEvent(TEvent& event, uint16_t mask);
  // Called for an event that no view used.
  virtual void EventError(TEvent& event);

  // Modal execution: a view runs its own event loop in Execute until EndModal; Valid is
  // asked with the ending command before the loop ends or a view closes.
  virtual uint16_t Execute();
  virtual void EndModal(uint16_t command);
  virtual bool Valid(uint16_t command);
  virtual uint16_t GetHelpCtx() const;

  // Data transfer between a dialog's controls and its data record. DataSize is the number of
  // bytes of the record that belong to the view (0 for a view without a value); GetData
  // writes the value to those bytes at rec, SetData takes it from them and redraws.
  virtual std::size_t DataSize();
  virtual void GetData(void* rec);
  virtual void SetData(const void* rec);

  // State flags.
  uint16_t State() const { return state_; }
  bool GetState(uint16_t mask) const { return (state_ & mask) == mask; }
  virtual void SetState(uint16_t state, bool enable);

  // Selection and Z-order.
  // Makes the view its owner's current view (options permitting), asking the current view
  // to release the focus first; false when it refused.
  bool Focus();
  void Select();
  void MakeFirst();  // to the front of its owner
  // Places the view directly in front of target (nullptr: to the back).
  void PutInFrontOf(TView* target);
  TView* NextView() const;  // the view behind, or nullptr
  TView* PrevView() const;  // the view in front, or nullptr
  // The view that runs the current modal loop.
  TView* TopView();
  TGroup* Owner() const { return owner_; }
  // The view whose own loop runs now (a modal view or an open menu), or nullptr when the
  // modal chain decides; set by ExecView and by the menus.
  static TView* TheTopView();
  static void SetTheTopView(TView* view);

  // The global command set.
  static bool CommandEnabled(uint16_t command);
  static void EnableCommand(uint16_t command);
  static void DisableCommand(uint16_t command);
  static void EnableCommands(const TCommandSet& commands);
  static void DisableCommands(const TCommandSet& commands);
  static TCommandSet GetCommands();
  static void SetCommands(const TCommandSet& commands);
  static void SetCmdState(const TCommandSet& commands, bool enable);
  // True once the set changed since the last broadcast of cmCommandSetChanged.
  static bool CommandSetChanged();
  static void ClearCommandSetChanged();

  // The size of the shadow that views with sfShadow cast to the right and below.
  static constexpr TPoint kShadowSize{2, 1};
  static constexpr uint8_t kShadowAttr = 0x08;

  TPoint origin;
  TPoint size;
  TPoint cursor;
  uint8_t growMode = 0;
  uint8_t dragMode = dmLimitLoY;
  uint16_t helpCtx = hcNoContext;
  uint16_t options = 0;
  uint16_t eventMask = evMouseDown | evKeyDown | evCommand;

 protected:
  // Bounds including the shadow, in the owner's coordinates.
  TRect ShadowBounds() const;

  uint16_t state_ = sfVisible;

 private:
  friend class TGroup;
  friend class TProgram;

  // How a span of cells travels up the owner chain: drawn (into group buffers and onto the
  // screen), or only probed for whether some cell of it would show (in a buffer or on the
  // screen, or on the screen alone).
  enum class SpanMode { kDraw, kProbe, kProbeScreen };
  // Sends cells x0..x1 (exclusive) of row y, in level's coordinates, towards the screen;
  // cells[0] is the cell of column x0. True when some cell got through.
  static bool PassSpan(const TView* level, int y, int x0, int x1, const Cell* cells, SpanMode mode);
  // Clips the span (in group's coordinates) against the subviews from index front on.
  static bool PassFront(TGroup* group, std::size_t front, int y, int x0, int x1, const Cell* cells,
                        SpanMode mode);
  static bool Deliver(TGroup* group, int y, int x0, int x1, const Cell* cells, SpanMode mode);
  // The cursor cell of this view shows on the screen.
  bool CursorExposed() const;

  TGroup* owner_ = nullptr;
};

// Sends a command or broadcast event to receiver. Returns the infoPtr of the event when a
// view cleared it (a view that answers puts itself or its reply there), else nullptr.
void* message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr);
void* message(TView* receiver, uint16_t what, uint16_t command, int32_t infoInt);

}  // namespace kavelo
