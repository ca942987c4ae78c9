#pragma once
// The CD the record window shows: the CD table's current record, its position and the table's
// date of last change. A list that walks the CD table while the screen may be drawn again (a
// print looks at the keyboard between its lines, and a terminal resize redraws every view)
// holds the CD the user stands on with a ShownCdHold, so that the record window goes on
// showing that CD and not the one the walk has reached.

#include <cstdint>
#include <optional>
#include <string>

#include "store/records.h"

namespace kavelo {

struct ShownCd {
  CdRecord cd{};
  int32_t recNo = 0;
  int32_t recCount = 0;
  std::string lUpdate;  // "DD.MM.YY" as LUpdate() gives it
};

// The held CD while a ShownCdHold lives; otherwise the CD table's record now (from the
// current work area, which is the CD table whenever the record window is drawn outside a
// hold).
ShownCd CurrentShownCd();

// The record number of the CD held while a ShownCdHold lives: the CD the user stands on while
// a list walks the table (the exit handler stores it rather than where the walk stands);
// nullopt without a hold.
std::optional<int32_t> HeldCdRecNo();

// Takes the CD table's current record as the shown CD for its life. A hold made while another
// lives keeps the first one's CD.
class ShownCdHold {
 public:
  ShownCdHold();
  ~ShownCdHold();
  ShownCdHold(const ShownCdHold&) = delete;
  ShownCdHold& operator=(const ShownCdHold&) = delete;

 private:
  bool holds_ = false;
};

}  // namespace kavelo
