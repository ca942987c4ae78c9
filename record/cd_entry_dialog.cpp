#include "record/cd_entry_dialog.h"

#include <algorithm>

#include "engine/editing.h"
#include "engine/engine_settings.h"
#include "engine/index_on.h"
#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "platform/cp437.h"
#include "platform/input_event.h"
#include "record/cd_form.h"
#include "record/entry_flags.h"
#include "record/entry_follow_ups.h"
#include "record/number_input_line.h"
#include "record/record_commands.h"
#include "record/record_help_contexts.h"
#include "record/record_window.h"
#include "store/area_scope.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "store/cd_number.h"
#include "store/cd_numbers.h"
#include "store/cd_records.h"
#include "store/double_cds.h"
#include "store/free_number_pool.h"
#include "store/journaled_changes.h"
#include "store/lookup_state.h"
#include "store/make_room.h"
#include "tv/button.h"
#include "tv/desktop.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/message_box.h"
#include "tv/program.h"
#include "tv/static_text.h"

namespace kavelo {

namespace {

// The dialog's place (the record window's) and title.
const TRect kEntryBounds(0, 10, 75, 22);
constexpr std::string_view kEntryTitle = "Angaben bearbeiten";

// The program's own menu commands, disabled while the dialog exists.
constexpr uint16_t kFirstProgramCommand = 100;
constexpr uint16_t kLastProgramCommand = 125;

// While the CD table holds fewer records, every save of a new CD rebuilds the index files.
constexpr int32_t kReindexBelow = 3;

const TCommandSet& DisabledWhileEditing() {
  static const TCommandSet commands = TCommandSet::Range(kFirstProgramCommand, kLastProgramCommand);
  return commands;
}

// The dialog's inner rectangle and the origin of its controls.
struct Layout {
  TRect r;
  int x0;
  int y0;
};

Layout LayoutOf(const TView& dialog) {
  TRect r = dialog.GetExtent();
  r.Grow(-1, -1);
  return Layout{r, r.a.x + 1, r.a.y + 2};
}

TRect Box(int ax, int ay, int bx, int by) {
  return TRect{{ax, ay}, {bx, by}};
}

// The value of the typed number, right-aligned in 5.
std::string Normalised(std::string_view text) {
  return CdNumberText(CdNumberValue(text));
}

// Refuses a number that cannot be stored without sharing it with another CD; the message
// says why and what to do. The catalogue is not changed.
void RefuseSharedNumber(const std::string& nr, std::string_view why) {
  MessageBox("\x03Kein Platz für die Nummer "_cp + RTrim(nr) + ":\r\x03" + std::string(why) +
                 "\r\x03" + "Bitte eine freie Nummer wählen."_cp,
             mfError | mfOKButton);
}

// Whether room can be made for the number n taken from another CD: a free number lies between
// n and the end of the range towards startNr, or (changing a CD) startNr, the CD's own number,
// becomes free when no other CD has it.
bool RoomCanBeMade(int32_t n, const std::string& startNr, bool newCd) {
  const int32_t start = CdNumberValue(startNr);
  if (!newCd && start != n && CdRecNosOf(startNr).size() == 1) return true;
  return FirstFreeTowards(n, start) != 0;
}

// Back to recNo when it is a record of the table.
void GoBackTo(int32_t recNo) {
  if (recNo >= 1 && recNo <= RecCount()) GO(recNo);
}

// The proposed number and the kind "C" into the form of a new CD.
void ProposeInto(CdForm& form) {
  form.Nr = Normalised(ProposedNumber());
  form.Art = "C";
}

}  // namespace

TCdEntryDialog::TCdEntryDialog(const TRect& bounds, std::string_view title)
    : TDialog(bounds, title) {
  options |= ofCenterX;
  flags = wfClose;
  SetState(sfModal, true);
  DisableCommands(DisabledWhileEditing());
}

uint16_t TCdEntryDialog::GetHelpCtx() const {
  const uint16_t own = TDialog::GetHelpCtx();
  if (own != hcNoContext) return own;
  return Entry().NewCdMode ? hcEntryNewCd : hcEntryChangedCd;
}

TCdEntryDialog::~TCdEntryDialog() {
  EnableCommands(DisabledWhileEditing());
  if (RecordPlace() == this) SetRecordPlace(nullptr);
}

void TCdEntryDialog::InsertControls(const std::string& last) {
  const Layout l = LayoutOf(*this);
  const int x0 = l.x0;
  const int y0 = l.y0;
  auto line = [this](TInputLine* input) {
    Insert(input);
    return input;
  };
  auto label = [this](const TRect& bounds, std::string_view text, TView* link) {
    Insert(new TLabel(bounds, text, link));
  };
  numberLine_ = line(new TInputLine(Box(x0 + 9, y0, x0 + 16, y0 + 1), 5));
  label(Box(x0, y0, x0 + 8, y0 + 1), "~N~ummer:", numberLine_);
  lastNumberText_ = new TStaticText(Box(x0 + 18, y0, x0 + 36, y0 + 1), "Letzte Nr.:" + last);
  Insert(lastNumberText_);
  TView* v = line(new TInputLine(Box(x0 + 63, y0, x0 + 69, y0 + 1), 4));
  label(Box(x0 + 44, y0, x0 + 62, y0 + 1), "Erscheinungs~j~ahr:", v);
  v = line(new TInputLine(Box(x0 + 11, y0 + 1, x0 + 53, y0 + 2), 40));
  label(Box(x0, y0 + 1, x0 + 10, y0 + 2), "CD-~T~itel:", v);
  v = line(new TInputLine(Box(x0 + 16, y0 + 2, x0 + 48, y0 + 3), 30));
  label(Box(x0, y0 + 2, x0 + 15, y0 + 3), "~I~nterpret(en):", v);
  v = line(new TInputLine(Box(x0 + 13, y0 + 3, x0 + 24, y0 + 4), 7));
  label(Box(x0, y0 + 3, x0 + 12, y0 + 4), "~D~auer ges.:", v);
  v = line(new TNumberInputLine(Box(x0 + 44, y0 + 3, x0 + 49, y0 + 4), 3));
  label(Box(x0 + 29, y0 + 3, x0 + 43, y0 + 4), "An~z~ahl Titel:", v);
  v = line(new TInputLine(Box(x0 + 64, y0 + 3, x0 + 67, y0 + 4), 1));
  label(Box(x0 + 58, y0 + 3, x0 + 63, y0 + 4), "A~r~t:", v);
  v = line(new TInputLine(Box(x0 + 7, y0 + 4, x0 + 29, y0 + 5), 20));
  label(Box(x0, y0 + 4, x0 + 6, y0 + 5), "Sti~l~:", v);
  v = line(new TInputLine(Box(x0 + 39, y0 + 4, x0 + 71, y0 + 5), 30));
  label(Box(x0 + 30, y0 + 4, x0 + 39, y0 + 5), "S~o~nst.:", v);
  saveButton_ =
      new TButton(Box(x0 + 15, l.r.b.y - 2, x0 + 30, l.r.b.y), "S~p~eichern", cmOK, bfNormal);
  Insert(saveButton_);
  doneButton_ =
      new TButton(Box(x0 + 35, l.r.b.y - 2, x0 + 50, l.r.b.y), "~F~ertig", cmCancel, bfNormal);
  Insert(doneButton_);
}

void TCdEntryDialog::ShowLastNumber() {
  const Layout l = LayoutOf(*this);
  auto* text =
      new TStaticText(Box(l.x0 + 18, l.y0, l.x0 + 36, l.y0 + 1), "Letzte Nr.:" + LastNumber());
  Insert(text);
  if (lastNumberText_) Destroy(lastNumberText_);
  lastNumberText_ = text;
}

void TCdEntryDialog::LoadForm() {
  SetData(&TheCdForm());
  numberLine_->Select();
  numberLine_->SetState(sfActive, true);
}

void TCdEntryDialog::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  if (event.what == evKeyDown) {
    switch (event.keyDown.keyCode) {
      case kb::kEnter:
        ClearEvent(event);
        if (Current() == saveButton_) {
          Save();
        } else if (Current() == doneButton_) {
          CloseDialog();
        } else {
          FocusNext(true);
        }
        return;
      case kb::kUp:
        ClearEvent(event);
        FocusNext(false);
        return;
      case kb::kDown:
        ClearEvent(event);
        FocusNext(true);
        return;
      case kb::kEsc:
        ClearEvent(event);
        CloseDialog();
        return;
      default:
        return;
    }
  }
  if (event.what != evCommand && event.what != evBroadcast && event.what != evNothing) return;
  switch (event.message.command) {
    case cmCancel:
    case cmClose:
      ClearEvent(event);
      CloseDialog();
      return;
    case cmOK:
      ClearEvent(event);
      Save();
      return;
    default:
      return;
  }
}

void TCdEntryDialog::Save() {
  if (Entry().NewCdMode) {
    SaveNewCd(*this);
    return;
  }
  SaveChangedCd(*this);
  GiveUpPlace();
}

void TCdEntryDialog::CloseDialog() {
  Entry().ProposedSongs.clear();
  if (RecCount() > 1) GoBackTo(Lookup().ReturnRecNo);
  GiveUpPlace();
}

void TCdEntryDialog::GiveUpPlace() {
  TEvent event;
  event.what = evCommand;
  event.message.command = cmShowRecordWindow;
  event.message.infoPtr = nullptr;
  PutEvent(event);
}

std::string ProposedNumber() {
  std::string nr = NextFreeNumber(Lookup().ReturnRecNo);
  const std::string trimmed = RTrim(nr);
  if (!trimmed.empty() && trimmed != "0") return nr;
  // The first number after the count that no CD has: where numbers were given up without
  // entering the pool, RecCount + 1 may be in use, and the dialog does not ask about the
  // number it proposed itself.
  // Past the highest number the search goes on down from RecCount; when every number is in
  // use the highest is proposed, and saving it is refused (CheckNumber).
  const int32_t count = RecCount();
  int32_t next = FirstFreeTowards(count, kHighestCdNumber);
  if (next == 0) next = FirstFreeTowards(std::min(count + 1, kHighestCdNumber + 1), 0);
  if (next == 0) next = kHighestCdNumber;
  if (count > 0) GoBackTo(Lookup().ReturnRecNo);
  return CdNumberText(next);
}

void OpenEntryDialog() {
  Entry().ProposedSongs.clear();
  const CdFilterLifted allCds;
  if (TView* old = RecordPlace()) {
    SetRecordPlace(nullptr);
    delete old;
  }
  Lookup().ReturnRecNo = RecNo();
  if (Entry().NewCdMode) ClearRecord();
  CdForm& form = TheCdForm();
  RecordToForm(Buffers().Cd, form);
  const std::string last = LastNumber();
  if (Entry().NewCdMode) ProposeInto(form);
  Entry().StartNr = form.Nr.Str();
  auto* dialog = new TCdEntryDialog(kEntryBounds, kEntryTitle);
  dialog->InsertControls(last);
  dialog->LoadForm();
  SetRecordPlace(dialog);
  TProgram::deskTop->Insert(dialog);
}

void OpenEntryDialogWith(const CdProposal& proposal) {
  Entry().NewCdMode = true;
  OpenEntryDialog();
  CdForm& form = TheCdForm();
  form.Titel = proposal.titel;
  form.Interpret = proposal.interpret;
  form.Dauer = proposal.dauer;
  form.Jahr = proposal.jahr;
  form.Stil = proposal.stil;
  form.AnzahlTitel = NumToStr(proposal.anzahlTitel, 3);
  Entry().ProposedSongs = proposal.songs;
  if (auto* dialog = dynamic_cast<TCdEntryDialog*>(RecordPlace())) {
    dialog->LoadForm();
    dialog->DrawView();
  }
}

bool CheckNumber(const std::string& nr) {
  EntryFlags& entry = Entry();
  entry.DuplicateAccepted = false;
  if (RecCount() == 0) return true;
  const bool unchanged = RTrim(nr) == RTrim(entry.StartNr);
  // A changed CD keeps its own number; the number proposed for a new CD is free unless every
  // number is in use.
  if (unchanged && !entry.NewCdMode) return true;
  FIND(nr);
  if (!IndexFound()) return true;
  Bell();
  if (unchanged) {
    RefuseSharedNumber(nr, "Alle Nummern bis 99999 sind belegt.");
    return false;
  }
  const std::string text =
      "\x03" + std::string("Die Nummer ") + nr + " gibts schon!\r\x03" + "Einfügen?"_cp;
  if (MessageBox(text, mfWarning | mfYesButton | mfNoButton) != cmYes) return false;
  const int32_t n = CdNumberValue(nr);
  if (!RoomCanBeMade(n, entry.StartNr, entry.NewCdMode)) {
    RefuseSharedNumber(nr, CdNumberValue(entry.StartNr) > n
                               ? "Alle Nummern darüber sind belegt."_cp
                               : std::string("Alle Nummern darunter sind belegt."));
    return false;
  }
  entry.DuplicateAccepted = true;
  return true;
}

// True when a new CD of the form may be stored: it doubles no stored CD (the same title and
// performer, store/double_key.h), or the user says to store it all the same ("Nein" is the
// answer given by Enter).
bool NoDoubleOrAccepted(const CdForm& form) {
  const std::optional<StoredCd> stored = StoredDouble(form.Titel.View(), form.Interpret.View());
  if (!stored) return true;
  const std::string text = "\x03" + std::string("Diese CD gibt es schon (Nr. ") +
                           LTrim(stored->nr) + ").\r\x03Trotzdem speichern?";
  return MessageBox(text, mfWarning | mfYesButton | mfNoButton | mfDefaultNo) == cmYes;
}

void SaveNewCd(TCdEntryDialog& dialog) {
  const CdFilterLifted allCds;
  EntryFlags& entry = Entry();
  LookupState& lookup = Lookup();
  CdForm& form = TheCdForm();
  CdRecord& cd = Buffers().Cd;
  dialog.GetData(&form);
  form.Nr = Normalised(form.Nr.View());
  const bool complete =
      !RTrim(form.Titel.View()).empty() && TextToInt16(form.AnzahlTitel.View()) != 0;
  // A form without title or song count is not stored; the tone says so (there is no
  // message), and the form is reset below all the same.
  if (!complete) RefusalTone();
  const bool numberAccepted = complete && CheckNumber(form.Nr.Str());
  if (numberAccepted && !NoDoubleOrAccepted(form)) {
    // Not stored: the form stays as typed, to be changed or given up with "Fertig".
    entry.DuplicateAccepted = false;
    GoBackTo(lookup.ReturnRecNo);
    return;
  }
  if (numberAccepted) {
    FormToRecord(form, cd);
    cd.Deleted = false;
    int32_t newRecNo = 0;
    if (entry.DuplicateAccepted) {
      // The proposed number is the free end, below or above the number taken: the run moves
      // towards it. Room is made before the songs are entered, so that each song written lands
      // on a number that only the new CD has, even when the program ends among them.
      newRecNo = StoreNewCdMakingRoom(cd, entry.StartNr);
      GoBackTo(newRecNo);
    } else {
      Append();
      newRecNo = RecNo();
      PoolRemove(cd.Nr.Str());
    }
    FollowUps().songs(kSongsOfNewCd);
    GoBackTo(newRecNo);
  }
  if (RecCount() < kReindexBelow) {
    const int32_t recNo = RecNo();
    REINDEX();
    {
      const AreaScope songs(kSongArea);
      REINDEX();
    }
    GoBackTo(recNo);
  }
  entry.DuplicateAccepted = false;
  entry.ProposedSongs.clear();
  ClearRecord();
  RecordToForm(cd, form);
  lookup.ReturnRecNo = RecNo();
  ProposeInto(form);
  entry.StartNr = form.Nr.Str();
  dialog.ShowLastNumber();
  dialog.LoadForm();
  dialog.DrawView();
}

void SaveChangedCd(TCdEntryDialog& dialog) {
  const CdFilterLifted allCds;
  EntryFlags& entry = Entry();
  LookupState& lookup = Lookup();
  CdForm& form = TheCdForm();
  CdRecord& cd = Buffers().Cd;
  lookup.ReturnRecNo = RecNo();
  dialog.GetData(&form);
  form.Nr = Normalised(form.Nr.View());
  const bool ok = CheckNumber(form.Nr.Str());
  GO(lookup.ReturnRecNo);
  if (ok) {
    FormToRecord(form, cd);
    const std::string startNr = entry.StartNr;
    const std::string nr = cd.Nr.Str();
    if (nr != startNr) {
      // The songs follow the CD; a number taken from another CD makes the same room as for a
      // new CD, with the old number as the free end.
      StoreCdWithNewNumber(lookup.ReturnRecNo, cd, startNr, entry.DuplicateAccepted);
    } else {
      REPLACE();
      PoolAdd(startNr);
      PoolRemove(nr);
    }
    GO(lookup.ReturnRecNo);
    FollowUps().songs(kSongsOfChangedCd);
    GoBackTo(lookup.ReturnRecNo);
    entry.NewCdMode = false;
  }
  entry.DuplicateAccepted = false;
}

}  // namespace kavelo
