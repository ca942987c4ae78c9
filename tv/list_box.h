#pragma once
// TListBox: a list viewer that shows the texts of a string collection, one per row. The
// collection is not owned: the caller keeps it alive while the list box shows it and frees
// it afterwards. A derived list box may take events (a double click) before this handling.
// It has no part in its dialog's data record: the caller reads Focused() after the run.

#include <string>

#include "tv/list_viewer.h"
#include "tv/string_collection.h"

namespace kavelo {

class TListBox : public TListViewer {
 public:
  TListBox(const TRect& bounds, TScrollBar* vScrollBar);

  // Shows list (nullptr: nothing) from its first item.
  virtual void NewList(const TStringCollection* list);
  const TStringCollection* List() const { return list_; }

  std::string GetText(int item, int maxLength) const override;

 private:
  const TStringCollection* list_ = nullptr;
};

}  // namespace kavelo
