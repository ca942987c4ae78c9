#pragma once
// TRecordView: the inside of the record window. It draws the CD CurrentShownCd() gives (the
// current CD of the CD table, or the one a list holds while it walks the table) with its
// position and the table's date of last change, in the colours 1 (labels) and 26 (values) of
// its owner's palette.

#include "tv/view.h"

namespace kavelo {

class TRecordView : public TView {
 public:
  explicit TRecordView(const TRect& bounds);

  // Fills TheCdForm() from the shown CD, draws it, and remembers the record as the one
  // last shown (SavedRecNo).
  void Draw() override;
};

}  // namespace kavelo
