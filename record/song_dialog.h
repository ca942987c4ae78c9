#pragma once
// The songs of the CD just stored: a modal dialog over the desktop, titled with the CD's
// number and title, that lists the CD's songs one line each (song number, title, performer,
// duration, in the columns of the song list) above input lines for the song under the
// cursor. Each song is written when the user leaves its row (store/song_sheet.h); "Fertig"
// also writes the rows of a read disc the user did not visit, and Esc closes it, keeping
// what was stored.

#include <cstdint>
#include <string>
#include <vector>

#include "store/song_sheet.h"
#include "tv/dialog.h"

namespace kavelo {

class TButton;
class TInputLine;
class TSongRowsView;

// The commands of the dialog's buttons.
inline constexpr uint16_t cmSongAdd = 130;
inline constexpr uint16_t cmSongRemove = 131;

// One line of the list: SongNr right-aligned in 3, "│", Titel (32), "│", the first 28
// characters of Interpret, "│", Dauer (5).
std::string SongLine(const SongRow& row);
// The header above the lines, as the song list has it.
std::string SongHeaderLine();

class TSongDialog : public TDialog {
 public:
  // The dialog over sheet's rows; the first row is current, its title field focused.
  TSongDialog(std::string_view title, SongSheet& sheet);
  // The window's handling (Tab between the fields), then the keys and commands of the list.
  void HandleEvent(TEvent& event) override;

  // Stores the current row and makes row index current (refused: stays, with the tone).
  bool GoToRow(std::size_t index);
  // Writes the fields of the current row; false after a refusal (tone, message, focus).
  bool StoreRow();

 private:
  void LoadRow();
  SongRow Fields() const;
  // Stores the current row and closes the dialog. A row that cannot be stored keeps the
  // dialog open, unless the close came from Esc or the close icon (force): then the row is
  // left as it is on disk.
  void Finish(bool force);
  void ShowRows();

  SongSheet& sheet_;
  std::size_t current_ = 0;
  std::size_t top_ = 0;
  TSongRowsView* rows_ = nullptr;
  TInputLine* nr_ = nullptr;
  TInputLine* titel_ = nullptr;
  TInputLine* interpret_ = nullptr;
  TInputLine* dauer_ = nullptr;
  TButton* doneButton_ = nullptr;
};

// The song dialog for the CD the CD table stands on (kind 1 a new CD, whose rows take the
// songs of a read disc waiting in Entry().ProposedSongs, 2 a changed one), run modally on the
// desktop. Returns the record numbers of the CD's stored songs; the CD table stands on that
// CD afterwards, and the current work area is the one current before.
std::vector<int32_t> RunSongDialog(uint8_t kind);

}  // namespace kavelo
