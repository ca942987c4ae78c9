#pragma once
// TPrintWindow: the small window that stands on the desktop while a list is printed. It shows
// the list's name and the page being printed, and an "Abbru~c~h" push button. It is not run
// modally: the print hands it the events it finds waiting, and a press of the button (or Esc,
// or Enter, which presses the default button) comes back as the command cmCancel.
//
//   0     frame "Drucken"
//   2     the list's name, centred
//   3     "Seite N", centred
//   5..7  the push button "Abbru~c~h"
//   9     frame

#include <string>
#include <string_view>

#include "tv/dialog.h"

namespace kavelo {

class TPushButton;
class TStaticText;

class TPrintWindow : public TDialog {
 public:
  explicit TPrintWindow(std::string_view listName);

  // Shows page as the page being printed.
  void SetPage(int page);
  int Page() const { return page_; }

  static constexpr TPoint kSize{40, 10};

 private:
  int page_ = 0;
  TStaticText* pageText_ = nullptr;
};

}  // namespace kavelo
