#pragma once
// What the record view draws, as a list of texts at view positions: the header line with
// the record position and the table's date of last change, a line of 0xC4 characters, and
// the labels and values of the current CD. The view fills itself with blanks in the label
// colour first and then writes these texts.

#include <cstdint>
#include <string>
#include <vector>

#include "record/cd_form.h"

namespace kavelo {

// The two colours of the record view, as indexes into its owner's palette: labels and the
// header (the dialog's passive frame colour), values (the dialog's list viewer colour).
inline constexpr uint8_t kRecordLabelColour = 1;
inline constexpr uint8_t kRecordValueColour = 26;

struct RecordViewText {
  int x = 0;         // view column
  int y = 0;         // view row
  std::string text;  // code page 437
  uint8_t colour = kRecordLabelColour;
  bool operator==(const RecordViewText&) const = default;
};

// "Datensatz #", recNo right-aligned in 6, " von", recCount right-aligned in 6, 17 blanks,
// "Letzte Änderung: " and the date (DD.MM.YY): 69 characters.
std::string RecordHeaderLine(int32_t recNo, int32_t recCount, const std::string& lastUpdate);

// The texts of the view for one CD, in drawing order.
std::vector<RecordViewText> RecordViewLayout(const CdForm& form, int32_t recNo, int32_t recCount,
                                             const std::string& lastUpdate);

}  // namespace kavelo
