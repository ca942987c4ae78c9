#pragma once
// TCdEntryDialog: "Angaben bearbeiten", where a new CD is entered or the current one
// changed. It takes the record window's place on the desktop (same rectangle) without a
// modal loop of its own: the application's event loop goes on, and the program's commands
// 100 to 125 are disabled while it exists. In new mode it stays open after each save,
// ready for the next CD.

#include <string>
#include <string_view>
#include <vector>

#include "store/song_sheet.h"
#include "tv/dialog.h"

namespace kavelo {

class TButton;
class TInputLine;
class TStaticText;

class TCdEntryDialog : public TDialog {
 public:
  // Centred horizontally, close icon only, modal flag set, commands 100..125 disabled.
  TCdEntryDialog(const TRect& bounds, std::string_view title);
  // Enables the commands 100..125 again and gives up the record window's place.
  ~TCdEntryDialog() override;
  // The window's handling first (not the dialog's), then Enter, Up, Down and Esc, and the
  // commands 10 (save), 11 and 4 (close), also when the window already cleared the event
  // and left its command in place (the close icon).
  void HandleEvent(TEvent& event) override;
  // The focused control's context, else "Neue CD" or "CD ändern" as NewCdMode says.
  uint16_t GetHelpCtx() const override;

  TButton* SaveButton() const { return saveButton_; }
  TButton* DoneButton() const { return doneButton_; }
  // The "Letzte Nr.:" text in front (a save of a new CD puts a fresh one over the old).
  TStaticText* LastNumberText() const { return lastNumberText_; }

  // Inserts the 21 controls (this is also their Tab order; each label names the input line
  // inserted just before it); last is the "Letzte Nr.:" number.
  void InsertControls(const std::string& last);
  // Inserts the "Letzte Nr.:" text with LastNumber() over the previous one.
  void ShowLastNumber();
  // Loads the input lines from the form and gives the number line the focus.
  void LoadForm();

 private:
  void Save();
  // Goes back to the record shown before and gives the place up to the record window.
  void CloseDialog();
  // Queues cmShowRecordWindow: once this dialog has returned from its event handling, the
  // record window replaces it (HandleRecordPlaceEvent).
  void GiveUpPlace();

  TInputLine* numberLine_ = nullptr;
  TButton* saveButton_ = nullptr;
  TButton* doneButton_ = nullptr;
  TStaticText* lastNumberText_ = nullptr;
};

// The dialog in place of the record window: for a new CD (Entry().NewCdMode) with a proposed
// number, else filled from the current CD. Work area 1 current.
void OpenEntryDialog();

// What a read disc brings into a new CD: the texts of the form (code page 437, cut to the
// input lines' widths) and the songs for the song dialog.
struct CdProposal {
  std::string titel;
  std::string interpret;
  std::string dauer;
  std::string jahr;
  std::string stil;
  int anzahlTitel = 0;
  std::vector<SongRow> songs;
};

// The dialog for a new CD as F5 opens it, with the proposed number and proposal's texts in
// the form; its songs wait in Entry().ProposedSongs for the song dialog after the save.
// Nothing is stored before the user saves.
void OpenEntryDialogWith(const CdProposal& proposal);

// Whether nr (5 characters) may be stored: true for an empty table, an unchanged number
// (Entry().StartNr) and a number no CD has; for a number another CD has, after the bell, the
// question "Die Nummer ... gibts schon!" / "Einfügen?" decides, and "Ja" sets
// Entry().DuplicateAccepted. The CD table may be left elsewhere (the callers restore it).
bool CheckNumber(const std::string& nr);

// Save of a new CD: stores the form when its title is not empty, its song count not 0 and
// its number accepted (a form without title or count gets the refusal tone, no message),
// then resets the form with the next proposed number. The dialog stays. A CD that doubles a
// stored one (store/double_cds.h) asks "Diese CD gibt es schon (Nr. n). Trotzdem
// speichern?" first, "Nein" focused; "Nein" stores nothing and leaves the form as typed.
void SaveNewCd(TCdEntryDialog& dialog);
// Save of the changed CD: stores it when its number is accepted; the caller closes.
void SaveChangedCd(TCdEntryDialog& dialog);

// The proposed number of a new CD, 5 characters: the smallest pooled number no CD uses, else
// the first number from RecCount + 1 on that no CD uses. Needs Lookup().ReturnRecNo set; the
// CD table goes back there.
std::string ProposedNumber();

}  // namespace kavelo
