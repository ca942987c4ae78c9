/*
 * Holds the shared CD form and copies fields between it and a CD record, turning the song count
 * into text and back.
 */
#include "record/cd_form.h"

#include <string>

#include "engine/text_routines.h"

namespace kavelo {

namespace {

constexpr std::size_t kCountWidth = 3;

CdForm gCdForm;

// RightAligned(7, 3) gives two blanks and "7"; a longer number such as 1234 comes back uncut.
std::string RightAligned(int32_t value, std::size_t width) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace

CdForm& TheCdForm() {
  return gCdForm;
}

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

void RecordToForm(const CdRecord& record, CdForm& form) {
  form.Nr = RTrim(record.Nr.View());
  form.Jahr = RTrim(record.Jahr.View());
  form.Titel = RTrim(record.Titel.View());
  form.Interpret = RTrim(record.Interpret.View());
  form.Dauer = RTrim(record.Dauer.View());
  form.AnzahlTitel = RightAligned(record.AnzahlTitel, kCountWidth);
  form.Art = RTrim(record.Art.View());
  form.Stil = RTrim(record.Stil.View());
  form.Sonst = RTrim(record.Sonst.View());
}

// Both save functions normalise form.Nr before calling this. Fields that the form lacks keep their
// value, so SaveNewCd clears Deleted itself.
void FormToRecord(const CdForm& form, CdRecord& record) {
  record.Nr = form.Nr.View();
  record.Jahr = form.Jahr.View();
  record.Titel = form.Titel.View();
  record.Interpret = form.Interpret.View();
  record.Dauer = form.Dauer.View();
  record.AnzahlTitel = TextToInt16(form.AnzahlTitel.View());
  // substr(0, 1) of an empty text is valid and gives an empty Art.
  record.Art = Upper(form.Art.View()).substr(0, 1);
  record.Stil = form.Stil.View();
  record.Sonst = form.Sonst.View();
}

}  // namespace kavelo
