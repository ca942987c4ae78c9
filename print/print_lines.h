#pragma once
// The lines of the three printed lists on an 80-column page, built from the record buffers
// (code page 437). Texts are cut to their column; numbers are right-aligned.
//
//   CD list         Nr 5, Titel 30, Interpret 22, Jahr 4, Art 3, Dauer 7 (right), songs 3
//   song list       CD:   Nr 5, Titel 40, Interpret 30 (or "(Forts.)" on a page it goes
//                         on to)
//                   song: 6 blanks, SongNr 3, Titel 32, Interpret 30, Dauer 5 (right)
//   performer list  CD:   Nr 5, Titel 40 (and "(Forts.)" on a page it goes on to)
//                   song: 6 blanks, SongNr 3, Titel 32, Interpret 30
//
// So every title and performer is shown in full.
//
// Columns are separated by one blank. Each ...Line function builds its line in a PrintLine,
// which the caller keeps from line to line: a long list makes no allocation per line.

#include <cstddef>
#include <string>
#include <string_view>

#include "store/records.h"

namespace kavelo {

// A line of a printed list: a room of blanks the columns are put into.
class PrintLine {
 public:
  // More than the widest line of any list, a number wider than its column included; a column
  // that would pass the room's end is left out.
  static constexpr std::size_t kRoom = 160;

  PrintLine();
  PrintLine(const PrintLine&) = delete;
  PrintLine& operator=(const PrintLine&) = delete;

  std::string_view View() const { return std::string_view(room_, used_); }

 private:
  friend class LineBuilder;
  char room_[kRoom];
  std::size_t used_ = 0;
};

std::string CdListColumns();
void CdListLine(const CdRecord& cd, PrintLine& line);

std::string SongListColumns();
void SongListCdLine(const CdRecord& cd, PrintLine& line);
// The CD's line again at the top of a page its songs go on to.
void ContinuedCdLine(const CdRecord& cd, PrintLine& line);
void SongListSongLine(const SongRecord& song, PrintLine& line);

std::string PerformerListColumns();
void PerformerListCdLine(const CdRecord& cd, PrintLine& line);
void PerformerListSongLine(const SongRecord& song, PrintLine& line);

}  // namespace kavelo
