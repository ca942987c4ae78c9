#pragma once
// TMenuBar: the top row with the menu titles. It pre-processes keys: Alt + a title's hot
// letter (Alt-Space for the title ≡) opens that menu, F10 and cmMenu open the first, and
// the shortcut key of an enabled item sends its command from anywhere. A click on a title
// opens it; dragging along the bar and the boxes highlights, releasing chooses. The chosen
// command is put as the next event.

#include "tv/menu_view.h"

namespace kavelo {

class TMenuBar : public TMenuView {
 public:
  TMenuBar(const TRect& bounds, TMenu menu);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  TRect GetItemRect(int index) const override;

  // Opens the menu at title index (the box dropped when dropDown); mouse is the mouse-down
  // that opened it, or nullptr. Returns the chosen command, or 0.
  uint16_t Open(int index, bool dropDown, bool mouseHeld);

 private:
  int FindAltLetter(uint16_t keyCode) const;
  void MoveTitle(int step);
};

}  // namespace kavelo
