#pragma once
// TInputLine: a one-row text field of at most MaxLength() characters. The text scrolls
// horizontally when it is longer than the view; arrows in the first and last column show
// that there is more on that side (a click on them scrolls). Keys: Left, Right, Home, End
// (with Shift they extend the selection), Backspace, Del, Ins (insert and overwrite mode;
// overwrite shows a block cursor), printable characters. Getting the selection selects the
// whole text; typing replaces a selection. A click places the cursor, dragging selects, a
// double click selects all. A derived line filters keys by overriding HandleEvent.
//
// Its data record is a length-prefixed text of MaxLength() characters: one length byte and
// MaxLength() character bytes (the bytes past the length are written as zero).

#include <string>
#include <string_view>

#include "tv/view.h"

namespace kavelo {

class TInputLine : public TView {
 public:
  TInputLine(const TRect& bounds, int maxLength);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;
  // Colours: 1 passive, 2 active, 3 selected text, 4 arrows (dialog colours 19, 19, 20, 21).
  const TPalette& GetPalette() const override;

  std::size_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

  // The text (cut to MaxLength()); SetText puts the cursor at its end and selects nothing.
  const std::string& Text() const { return data_; }
  void SetText(std::string_view text);
  // Selects the whole text (cursor at the end) or nothing (cursor at the start).
  void SelectAll(bool enable);

  int MaxLength() const { return maxLength_; }
  int CursorPos() const { return curPos_; }
  int FirstPos() const { return firstPos_; }
  int SelStart() const { return selStart_; }
  int SelEnd() const { return selEnd_; }
  bool Overwrite() const { return GetState(sfCursorIns); }

  static constexpr uint8_t kLeftArrow = 0x11;
  static constexpr uint8_t kRightArrow = 0x10;

 private:
  int Length() const { return static_cast<int>(data_.size()); }
  // There is text hidden to the left (delta < 0) or to the right (delta > 0).
  bool CanScroll(int delta) const;
  // -1 on the left arrow column, 1 on the right one, else 0.
  int MouseDelta(const TEvent& event) const;
  // The text position under the mouse.
  int MousePos(const TEvent& event) const;
  void DeleteSelect();
  // Keeps the cursor inside the shown part.
  void MakeCursorVisible();
  void AdjustSelection(int anchor);
  bool HandleKey(const TEvent& event);

  std::string data_;
  int maxLength_;
  int curPos_ = 0;
  int firstPos_ = 0;
  int selStart_ = 0;
  int selEnd_ = 0;
};

}  // namespace kavelo
