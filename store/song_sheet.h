#pragma once
// SongSheet: the songs of one CD while the user enters them, one row per song, and their
// upkeep in the song table (work area 2). A row is written when the user leaves it: Append
// for a new song, REPLACE for a stored one, so that what was confirmed is on disk at once; a
// row whose title is empty is not stored, and clearing the title of a stored song removes it.
// A removed song is marked deleted (one record written; its keys stay in the index files and
// the mark hides it) until the reorganisation packs the song table. The current work area is
// the same after every call as before it.

#include <cstdint>
#include <string>
#include <vector>

#include "store/records.h"

namespace kavelo {

// Song numbers are 1..kMaxSongNr: a fourth digit would lengthen the song table's number key.
inline constexpr int kMaxSongNr = 999;

struct SongRow {
  int32_t recNo = 0;  // the song's record in the song table; 0 while it is not stored
  std::string nr;     // the texts as the input lines hold them, without trailing blanks
  std::string titel;
  std::string interpret;
  std::string dauer;
  bool operator==(const SongRow&) const = default;
};

// Why a row cannot be stored.
enum class SongRefusal {
  kNone,
  kNumberMissing,  // no song number
  kNumberRange,    // not 1..999
  kNumberTaken,    // another song of the CD has it
  kDuration,       // not m:ss or mm:ss with seconds below 60
};

// The short German message for a refusal ("" for kNone).
std::string SongRefusalText(SongRefusal refusal);

class SongSheet {
 public:
  // The rows of the CD current in work area 1. A new CD: rows 1 to AnzahlTitel with empty
  // titles, the CD's performer and no duration. A changed CD: its stored songs in number
  // order, then empty rows (numbers after the highest) up to AnzahlTitel.
  SongSheet(const CdRecord& cd, bool newCd);

  const std::vector<SongRow>& Rows() const { return rows_; }
  const std::string& CdNr() const { return cdNr_; }

  // Whether fields (the row's edited texts) can be the row at index.
  SongRefusal Check(std::size_t index, const SongRow& fields) const;
  // Checks and writes fields as row index: Append, REPLACE, or removal of a stored song whose
  // title became empty; an unchanged row is not written again.
  SongRefusal Store(std::size_t index, const SongRow& fields);
  // A new empty row at the end: the number after the highest, the CD's performer.
  std::size_t AddRow();
  // Removes row index (a stored song is removed from the table).
  void RemoveRow(std::size_t index);
  // Puts the texts of proposed (the songs of a read disc) into the rows that are not stored:
  // row i takes the title, performer and duration of proposed[i] and keeps its number.
  void Propose(const std::vector<SongRow>& proposed);
  // Stores every row that is not stored and has a title (proposed rows the user did not
  // visit); returns the index of the first that is refused, or Rows().size().
  std::size_t StoreWaiting();

  // Ends the sheet: lets AnzahlTitel follow when more songs are
  // stored than it says, and gives a CD without "Dauer ges." the sum of its songs' durations
  // when every song has one (REPLACE of the CD). Returns the record numbers of the CD's
  // stored songs as they are afterwards.
  std::vector<int32_t> Finish();

 private:
  SongRow EmptyRow(int nr) const;
  int HighestNr() const;
  void Remove(SongRow& row);

  int32_t cdRecNo_;
  std::string cdNr_;
  std::string cdInterpret_;
  std::vector<SongRow> rows_;
};

}  // namespace kavelo
