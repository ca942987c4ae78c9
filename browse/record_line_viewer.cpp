/*
 * Stores no text: the range is set once from the number of records, and GetText moves the CD table
 * to a row's record and formats the buffer this fills.
 */
#include "browse/record_line_viewer.h"

#include "browse/list_lines.h"
#include "browse/overview_list_box.h"
#include "engine/navigation.h"
#include "store/catalog_buffers.h"

namespace kavelo {

TRecordLineViewer::TRecordLineViewer(const TRect& bounds, TScrollBar* vScrollBar,
                                     const std::vector<int32_t>& records)
    : TListViewer(bounds, vScrollBar), records_(records) {
  SetRange(static_cast<int>(records_.size()));
}

std::string TRecordLineViewer::GetText(int item, int maxLength) const {
  // A row outside the records gives an empty line and leaves the CD table where it is.
  if (item < 0 || static_cast<std::size_t>(item) >= records_.size()) return std::string();
  GO(records_[static_cast<std::size_t>(item)]);
  std::string line = CdOverviewLine(Buffers().Cd);
  // A negative maxLength means no cut.
  if (maxLength >= 0 && line.size() > static_cast<std::size_t>(maxLength)) line.resize(maxLength);
  return line;
}

void TRecordLineViewer::HandleEvent(TEvent& event) {
  if (EndWithOkOnDoubleClick(*this, event)) return;
  TListViewer::HandleEvent(event);
}

}  // namespace kavelo
