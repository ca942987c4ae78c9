#pragma once
// TOverviewListBox: the list box of the "Übersichts-Liste". A double click does not reach the
// list box's own handling: the first click has already focused the clicked line, so the
// double click posts the command Ok and the dialog ends with that line.

#include "tv/list_box.h"

namespace kavelo {

// When event is a double click inside view: posts cmOK through view, clears the event and
// returns true; otherwise false.
bool EndWithOkOnDoubleClick(TView& view, TEvent& event);

class TOverviewListBox : public TListBox {
 public:
  using TListBox::TListBox;
  void HandleEvent(TEvent& event) override;
};

}  // namespace kavelo
