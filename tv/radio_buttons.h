#pragma once
// TRadioButtons: a cluster of items, each a text with a ~hot~ letter, of which exactly one
// is chosen: Value() is its index. The items fill the view column by column, one per row.
// Up and Down (and Left and Right between columns) move the choice, as do a click on an
// item and the item's hot letter (with Alt, or alone while the cluster has the focus or the
// focused control leaves the key); space chooses the item under the cursor.
//
// Its data record is a 16-bit word: the index of the chosen item.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tv/view.h"

namespace kavelo {

class TRadioButtons : public TView {
 public:
  TRadioButtons(const TRect& bounds, std::vector<std::string> items);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;
  // Colours: 1 normal, 2 selected, 3 normal hot letter, 4 selected hot letter, 5 disabled
  // (dialog colours 16, 17, 18, 18, 31).
  const TPalette& GetPalette() const override;

  std::size_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

  uint16_t Value() const { return value_; }
  void SetValue(uint16_t value);
  // The item under the cursor (the focused item).
  int Sel() const { return sel_; }
  int Count() const { return static_cast<int>(items_.size()); }

  // The button drawn in front of each item and the mark of the chosen one.
  static constexpr std::string_view kIcon = " ( ) ";
  static constexpr uint8_t kMark = 0x07;

 private:
  int Column(int item) const;
  int Row(int item) const;
  // The item at local point p, or -1.
  int FindSel(TPoint p) const;
  void MoveSel(int item);

  std::vector<std::string> items_;
  uint16_t value_ = 0;
  int sel_ = 0;
};

}  // namespace kavelo
