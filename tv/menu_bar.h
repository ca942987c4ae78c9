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
  // Where Open stands while the user moves in the bar.
  struct OpenState {
    bool open = false;       // the current title's box is (to be) dropped
    bool mouseHeld = false;  // the button that opened it is still down
    uint16_t command = 0;    // the command chosen
    TEvent event;            // the event to handle next
    bool haveEvent = false;  // event came back from a box and is not read anew
    bool done = false;       // the menu is to close
  };

  int FindAltLetter(uint16_t keyCode) const;
  void MoveTitle(int step);
  // Drops the box of the current title (item) and runs it; its exit moves the bar on.
  void RunDropDown(const TMenuItem& item, OpenState& state);
  // A mouse event on or off the bar: highlighting, opening a box, choosing, closing.
  void HandleBarMouse(const TEvent& event, OpenState& state);
  // A key with the current title item: moving, opening, choosing, shortcuts, hot letters.
  void HandleBarKey(const TEvent& event, const TMenuItem& item, OpenState& state);
  // Chooses item's command when it and the command are enabled.
  void ChooseTitle(const TMenuItem& item, OpenState& state);
};

}  // namespace kavelo
