#pragma once
// TRecordLineViewer: the list of the "Übersichts-Liste" for a CD table larger than a line
// collection can hold (kMaxCollectionSize lines). It keeps only the record numbers of the
// listed CDs, in the order the table was walked (four bytes a line), and draws each shown
// line from the CD table on demand: it goes to the line's record in work area 1, which must
// be current while the list is drawn, and formats it as CdOverviewLine does. The CD table's
// position is therefore the last drawn line's; its owner puts it back afterwards. A double
// click ends the dialog with Ok as in TOverviewListBox.

#include <cstdint>
#include <vector>

#include "tv/list_viewer.h"

namespace kavelo {

class TRecordLineViewer : public TListViewer {
 public:
  // records is not owned and must outlive the viewer.
  TRecordLineViewer(const TRect& bounds, TScrollBar* vScrollBar,
                    const std::vector<int32_t>& records);
  std::string GetText(int item, int maxLength) const override;
  void HandleEvent(TEvent& event) override;

 private:
  const std::vector<int32_t>& records_;
};

}  // namespace kavelo
