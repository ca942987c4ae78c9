/*
 * Supplies a list viewer with the strings of a borrowed collection; the range is taken from its
 * count only in NewList, so a changed collection must be passed in again.
 */
#include "tv/list_box.h"

#include <algorithm>

namespace kavelo {

TListBox::TListBox(const TRect& bounds, TScrollBar* vScrollBar) : TListViewer(bounds, vScrollBar) {
  SetRange(0);
}

void TListBox::NewList(const TStringCollection* list) {
  list_ = list;
  SetRange(list_ != nullptr ? list_->Count() : 0);
  if (Range() > 0) FocusItem(0);
  DrawView();
}

std::string TListBox::GetText(int item, int maxLength) const {
  if (list_ == nullptr || item < 0 || item >= list_->Count()) return {};
  const std::string& text = list_->At(item);
  return text.substr(0, static_cast<std::size_t>(std::max(maxLength, 0)));
}

}  // namespace kavelo
