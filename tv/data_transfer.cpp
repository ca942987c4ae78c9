// Data transfer of views and groups: a group's data record is the records of its subviews
// laid one after the other in insertion order, each DataSize() bytes long.
#include <cstddef>

#include "tv/group.h"
#include "tv/view.h"

namespace kavelo {

std::size_t TView::DataSize() {
  return 0;
}

void TView::GetData(void* /*rec*/) {}

void TView::SetData(const void* /*rec*/) {}

std::size_t TGroup::DataSize() {
  std::size_t total = 0;
  for (TView* view : Subviews()) total += view->DataSize();
  return total;
}

void TGroup::GetData(void* rec) {
  auto* at = static_cast<std::byte*>(rec);
  for (TView* view : Subviews()) {
    view->GetData(at);
    at += view->DataSize();
  }
}

void TGroup::SetData(const void* rec) {
  const auto* at = static_cast<const std::byte*>(rec);
  for (TView* view : Subviews()) {
    view->SetData(at);
    at += view->DataSize();
  }
}

}  // namespace kavelo
