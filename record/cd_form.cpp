#include "record/cd_form.h"

#include <string>

namespace kavelo {

namespace {

constexpr std::size_t kCountWidth = 3;

std::string RightAligned(int32_t value, std::size_t width) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace

void RecordToDisplay(const CdRecord& record, CdForm& form) {
  form.Nr = record.Nr.View();
  form.Jahr = record.Jahr.View();
  form.Titel = record.Titel.View();
  form.Interpret = record.Interpret.View();
  form.Dauer = record.Dauer.View();
  form.AnzahlTitel = RightAligned(record.AnzahlTitel, kCountWidth);
  form.Art = record.Art.View();
  form.Stil = record.Stil.View();
  form.Sonst = record.Sonst.View();
}

}  // namespace kavelo
