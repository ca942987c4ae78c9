#pragma once
// CdForm: the nine texts of one CD as the record view shows them and as the entry dialog's
// input lines hold them (this order is also the order of the dialog's data record).
//
//   Nr 1+5, Jahr 1+4, Titel 1+40, Interpret 1+30, Dauer 1+7, AnzahlTitel 1+3, Art 1+1,
//   Stil 1+20, Sonst 1+30: 149 bytes of length-prefixed texts, no padding

#include "platform/pstr.h"
#include "store/records.h"

namespace kavelo {

#pragma pack(push, 1)
struct CdForm {
  PStr<5> Nr;
  PStr<4> Jahr;
  PStr<40> Titel;
  PStr<30> Interpret;
  PStr<7> Dauer;
  PStr<3> AnzahlTitel;
  PStr<1> Art;
  PStr<20> Stil;
  PStr<30> Sonst;
};
#pragma pack(pop)

static_assert(sizeof(CdForm) == 149, "the entry dialog's data record");

// The program's one form buffer, shared by the record view and the entry dialog.
CdForm& TheCdForm();

// Fills form from record: every character field copied unchanged (full width, trailing
// blanks kept), AnzahlTitel as its decimal value right-aligned in 3 characters.
void RecordToDisplay(const CdRecord& record, CdForm& form);

// The entry dialog's conversions. RecordToForm: every character field without trailing
// blanks, AnzahlTitel right-aligned in 3. FormToRecord: Nr, Jahr, Titel, Interpret, Dauer,
// Stil and Sonst copied (the engine pads them on writing), AnzahlTitel the engine's
// text-to-integer value of the form text, Art the upper-cased form text cut to one character.
void RecordToForm(const CdRecord& record, CdForm& form);
void FormToRecord(const CdForm& form, CdRecord& record);

}  // namespace kavelo
