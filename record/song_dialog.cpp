/*
 * Lets the user edit a CD's songs in one set of input lines below a list of all rows. The
 * SongSheet holds the rows; current_ is the row loaded into the fields and top_ the first one
 * listed. LoadRow copies a row into the fields and StoreRow hands them back, so a change of row
 * has to store first and load afterwards. The sheet must have at least one row whenever LoadRow or
 * Fields runs. RunSongDialog owns the sheet and collects the record numbers once the dialog has
 * closed.
 */
#include "record/song_dialog.h"

#include <algorithm>
#include <utility>

#include "engine/navigation.h"
#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "platform/cp437.h"
#include "platform/input_event.h"
#include "record/entry_flags.h"
#include "record/entry_follow_ups.h"
#include "record/number_input_line.h"
#include "record/song_rows_view.h"
#include "store/area_scope.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/message_box.h"
#include "tv/run_modal.h"
#include "tv/static_text.h"

namespace kavelo {

namespace {

const TRect kSongDialogBounds(0, 0, 78, 22);
const TRect kHeaderBounds(2, 1, 74, 2);
const TRect kRowsBounds(2, 2, 75, 14);

constexpr std::size_t kLineWidth = 73;
constexpr std::size_t kTitelWidth = 32;
// Two characters fewer than the input line takes: the list cuts the performer short, while the
// full text still goes to the sheet.
constexpr std::size_t kInterpretShown = 28;
constexpr int kSongNrWidth = 3;

constexpr int kNrLength = 3;
constexpr int kTitelLength = 32;
constexpr int kInterpretLength = 30;
constexpr int kDauerLength = 5;

constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kDurationCharacters = "0123456789: ";

const char kSeparator = '\xB3';
const char kRule = '\xC4';

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// An input line that takes only the characters of allowed (the refusal tone for others).
class TFilteredInputLine : public TInputLine {
 public:
  TFilteredInputLine(const TRect& bounds, int maxLength, std::string_view allowed)
      : TInputLine(bounds, maxLength), allowed_(allowed) {}
  void HandleEvent(TEvent& event) override {
    if (RefuseKey(event, allowed_)) {
      ClearEvent(event);
      return;
    }
    TInputLine::HandleEvent(event);
  }

 private:
  // Only a view: the characters must outlive the input line, as the constants above do.
  std::string_view allowed_;
};

std::string DialogTitle(const CdRecord& cd) {
  return "Songs der CD " + LTrim(RTrim(cd.Nr.View())) + ": " + RTrim(cd.Titel.View());
}

}  // namespace

std::string SongLine(const SongRow& row) {
  std::string nr = LTrim(RTrim(row.nr));
  // Calculated in int, because a number longer than three characters would wrap an unsigned width;
  // "7" gets two blanks, "1234" none.
  std::string line =
      std::string(static_cast<std::size_t>(std::max(0, kSongNrWidth - static_cast<int>(nr.size()))),
                  ' ') +
      nr;
  line += kSeparator + Padded(row.titel, kTitelWidth) + kSeparator +
          Padded(row.interpret.substr(0, kInterpretShown), kInterpretShown) + kSeparator;
  std::string dauer = LTrim(RTrim(row.dauer));
  line +=
      std::string(kDauerLength - std::min<std::size_t>(kDauerLength, dauer.size()), ' ') + dauer;
  // The columns add up to 3 + 1 + 32 + 1 + 28 + 1 + 5 = 71, so the cut matters only when the
  // number or the duration is too long.
  return line.substr(0, kLineWidth);
}

std::string SongHeaderLine() {
  // The rules set the columns: 11 + 26 = 37 is where the performer starts in SongLine, and 37 + 15
  // + 14 = 66 is where the duration starts.
  return " Nr  Titel " + std::string(26, kRule) + " Interpret(en) " + std::string(14, kRule) +
         " Dauer ";
}

TSongDialog::TSongDialog(std::string_view title, SongSheet& sheet)
    : TDialog(kSongDialogBounds, title), sheet_(sheet) {
  flags = wfClose;
  Insert(new TStaticText(kHeaderBounds, SongHeaderLine()));
  // The view gets functions instead of copies, so it can read the sheet, current_ and top_ as they
  // stand at that moment. A picked line goes through GoToRow and therefore stores the row being
  // left.
  rows_ = new TSongRowsView(
      kRowsBounds,
      [this] {
        std::vector<std::string> lines;
        for (const SongRow& row : sheet_.Rows()) lines.push_back(SongLine(row));
        return lines;
      },
      [this] { return current_; }, [this] { return top_; },
      [this](std::size_t index) { GoToRow(index); });
  Insert(rows_);
  nr_ = new TFilteredInputLine(TRect{{8, 15}, {13, 16}}, kNrLength, kDigits);
  Insert(nr_);
  Insert(new TLabel(TRect{{2, 15}, {7, 16}}, "N~r~.:", nr_));
  titel_ = new TInputLine(TRect{{23, 15}, {57, 16}}, kTitelLength);
  Insert(titel_);
  Insert(new TLabel(TRect{{15, 15}, {22, 16}}, "~T~itel:", titel_));
  interpret_ = new TInputLine(TRect{{14, 17}, {46, 18}}, kInterpretLength);
  Insert(interpret_);
  Insert(new TLabel(TRect{{2, 17}, {13, 18}}, "~I~nterpret:", interpret_));
  dauer_ = new TFilteredInputLine(TRect{{57, 17}, {64, 18}}, kDauerLength, kDurationCharacters);
  Insert(dauer_);
  Insert(new TLabel(TRect{{49, 17}, {56, 18}}, "~D~auer:", dauer_));
  Insert(new TButton(TRect{{2, 19}, {18, 21}}, "~N~euer Song", cmSongAdd, bfNormal));
  Insert(new TButton(TRect{{20, 19}, {35, 21}}, "~E~ntfernen", cmSongRemove, bfNormal));
  doneButton_ = new TButton(TRect{{60, 19}, {74, 21}}, "~F~ertig", cmOK, bfNormal);
  Insert(doneButton_);
  // LoadRow reads row 0 without a check, so an empty sheet first gets a blank row.
  if (sheet_.Rows().empty()) sheet_.AddRow();
  LoadRow();
  titel_->Select();
}

void TSongDialog::LoadRow() {
  const SongRow& row = sheet_.Rows()[current_];
  nr_->SetText(row.nr);
  titel_->SetText(row.titel);
  interpret_->SetText(row.interpret);
  dauer_->SetText(LTrim(RTrim(row.dauer)));
  // The field that keeps the focus shows the new row's text selected, as after Tab: typing
  // replaces it.
  if (auto* focused = dynamic_cast<TInputLine*>(Current())) focused->SelectAll(true);
  const std::size_t shown = static_cast<std::size_t>(rows_->size.y);
  if (current_ < top_) top_ = current_;
  // Scrolls just far enough to make the current row the last one shown: with 12 lines and top_ 0,
  // row 12 gives top_ = 12 + 1 - 12 = 1.
  if (current_ >= top_ + shown) top_ = current_ + 1 - shown;
  ShowRows();
}

void TSongDialog::ShowRows() {
  rows_->DrawView();
}

SongRow TSongDialog::Fields() const {
  // The record number comes from the sheet, since no input line holds it.
  return SongRow{sheet_.Rows()[current_].recNo, nr_->Text(), titel_->Text(), interpret_->Text(),
                 dauer_->Text()};
}

bool TSongDialog::StoreRow() {
  const SongRefusal refusal = sheet_.Store(current_, Fields());
  if (refusal == SongRefusal::kNone) {
    ShowRows();
    return true;
  }
  RefusalTone();
  MessageBox("\x03" + SongRefusalText(refusal), mfError | mfOKButton);
  // Done after the message box has closed, so that the focus ends on the field to correct; every
  // refusal other than the duration leads to the number.
  TInputLine* field = refusal == SongRefusal::kDuration ? dauer_ : nr_;
  field->Select();
  field->SelectAll(true);
  return false;
}

bool TSongDialog::GoToRow(std::size_t index) {
  // The index is checked first, so a row out of range stores nothing.
  if (index >= sheet_.Rows().size() || !StoreRow()) return false;
  current_ = index;
  LoadRow();
  return true;
}

void TSongDialog::Finish(bool force) {
  if (force) {
    // Esc and the close icon: a row that cannot be stored is not written (the tone says so).
    if (sheet_.Store(current_, Fields()) != SongRefusal::kNone) RefusalTone();
  } else {
    if (!StoreRow()) return;
    // A result below the row count is the index of a refused row; any other means that the dialog
    // may close.
    const std::size_t refused = sheet_.StoreWaiting();
    if (refused < sheet_.Rows().size()) {
      // A proposed row the tables cannot take: shown with its refusal, the dialog stays.
      current_ = refused;
      // The fields must show the refused row before StoreRow runs, or the previous row's text
      // would be stored in it.
      LoadRow();
      StoreRow();
      return;
    }
  }
  EndModal(cmOK);
}

void TSongDialog::HandleEvent(TEvent& event) {
  // Runs first, so the code below sees only what the focused view and the window have left over.
  TWindow::HandleEvent(event);
  const std::size_t count = sheet_.Rows().size();
  const std::size_t page = static_cast<std::size_t>(rows_->size.y);
  if (event.what == evKeyDown) {
    const uint16_t key = event.keyDown.keyCode;
    TView* focused = Current();
    switch (key) {
      case kb::kUp:
        if (current_ > 0) GoToRow(current_ - 1);
        break;
      case kb::kDown:
        if (current_ + 1 < count) GoToRow(current_ + 1);
        break;
      case kb::kPgUp:
        // Compared before subtracting, as the index is unsigned: with a page of 12, row 15 goes to
        // 3 and row 5 to 0. On row 0 this still stores and reloads the row.
        GoToRow(current_ > page ? current_ - page : 0);
        break;
      case kb::kPgDn:
        GoToRow(std::min(count - 1, current_ + page));
        break;
      case kb::kEnter:
        if (focused == dauer_) {
          if (current_ + 1 < count) {
            // The title is selected only after a successful move; after a refusal the focus must
            // stay on the field StoreRow chose.
            if (GoToRow(current_ + 1)) titel_->Select();
          } else if (StoreRow()) {
            doneButton_->Select();
          }
        } else if (auto* button = dynamic_cast<TButton*>(focused)) {
          button->Press();
        } else {
          FocusNext(true);
        }
        break;
      case kb::kEsc:
        ClearEvent(event);
        Finish(true);
        return;
      default:
        return;
    }
    ClearEvent(event);
    return;
  }
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmOK:
      ClearEvent(event);
      Finish(false);
      break;
    case cmCancel:
    case cmClose:
      ClearEvent(event);
      Finish(true);
      break;
    case cmSongAdd:
      ClearEvent(event);
      // The old row is stored before the new one is added, so a refusal leaves no blank row
      // behind.
      if (StoreRow()) {
        current_ = sheet_.AddRow();
        LoadRow();
        titel_->Select();
      }
      break;
    case cmSongRemove:
      ClearEvent(event);
      // The fields are not stored first, so a row with a refused entry can be removed too.
      sheet_.RemoveRow(current_);
      if (sheet_.Rows().empty()) sheet_.AddRow();
      // Removing the last of five rows, index 4, gives min(4, 3) = 3.
      current_ = std::min(current_, sheet_.Rows().size() - 1);
      LoadRow();
      titel_->Select();
      break;
    default:
      break;
  }
}

std::vector<int32_t> RunSongDialog(uint8_t kind) {
  const AreaScope cds(kCdArea);
  SongSheet sheet(Buffers().Cd, kind == kSongsOfNewCd);
  // The exchange empties the waiting list, so the same songs are not proposed again for a later
  // CD.
  if (kind == kSongsOfNewCd) sheet.Propose(std::exchange(Entry().ProposedSongs, {}));
  RunModal(std::make_unique<TSongDialog>(DialogTitle(Buffers().Cd), sheet),
           Placement::kCentredAcross);
  // Evaluated before the locals are destroyed, so the CD table's area is still selected by the
  // scope here.
  return sheet.Finish();
}

}  // namespace kavelo
