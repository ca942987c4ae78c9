/*
 * Turns a filled form into a flat list of coloured texts with fixed positions, without drawing
 * anything. The header and the rule take rows 0 and 1, the fields rows 2 to 6. Positions are
 * relative to the view, so the view can match them against its own rows.
 */
#include "record/record_view_layout.h"

#include "platform/cp437.h"

namespace kavelo {

namespace {

// The fields start at this view column and row; the header lies two rows above them, the
// line one row above.
constexpr int kOriginX = 2;
constexpr int kOriginY = 2;
constexpr std::size_t kNumberWidth = 6;
constexpr std::size_t kHeaderGap = 17;
constexpr std::size_t kLineWidth = 69;
constexpr char kHorizontalLine = '\xC4';

// Pads on the left but never cuts: 42 in width 6 gets four blanks, while a number of seven digits
// keeps them all and pushes the rest of the header to the right.
std::string RightAligned(int32_t value, std::size_t width) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace

std::string RecordHeaderLine(int32_t recNo, int32_t recCount, const std::string& lastUpdate) {
  return std::string("Datensatz #") + RightAligned(recNo, kNumberWidth) + " von" +
         RightAligned(recCount, kNumberWidth) + std::string(kHeaderGap, ' ') +
         "Letzte Änderung: "_cp + lastUpdate;
}

std::vector<RecordViewText> RecordViewLayout(const CdForm& form, int32_t recNo, int32_t recCount,
                                             const std::string& lastUpdate) {
  const int x = kOriginX;
  const int y = kOriginY;
  auto label = [](int col, int row, std::string_view text) {
    return RecordViewText{col, row, std::string(text), kRecordLabelColour};
  };
  // The text is copied out of the form, so the list stays valid when the form is filled again.
  auto value = [](int col, int row, std::string_view text) {
    return RecordViewText{col, row, std::string(text), kRecordValueColour};
  };
  // A value starts two columns after the end of its label: "Nummer:" has 7 characters, so its
  // value stands at x + 9. A longer label needs its value's column moved as well.
  return {
      label(x, y - 2, RecordHeaderLine(recNo, recCount, lastUpdate)),
      label(x, y - 1, std::string(kLineWidth, kHorizontalLine)),
      label(x, y, "Nummer:"),
      value(x + 9, y, form.Nr.View()),
      label(x + 44, y, "Erscheinungsjahr:"),
      value(x + 63, y, form.Jahr.View()),
      label(x, y + 1, "CD-Titel:"),
      value(x + 11, y + 1, form.Titel.View()),
      label(x, y + 2, "Interpret(en):"),
      value(x + 16, y + 2, form.Interpret.View()),
      label(x, y + 3, "Dauer ges.:"),
      value(x + 13, y + 3, form.Dauer.View()),
      label(x + 29, y + 3, "Anzahl Titel:"),
      value(x + 44, y + 3, form.AnzahlTitel.View()),
      label(x + 58, y + 3, "Art:"),
      value(x + 64, y + 3, form.Art.View()),
      label(x, y + 4, "Stil:"),
      value(x + 7, y + 4, form.Stil.View()),
      label(x + 30, y + 4, "Sonst.:"),
      value(x + 39, y + 4, form.Sonst.View()),
  };
}

}  // namespace kavelo
