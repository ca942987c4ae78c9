#pragma once
// A list window of found lines to go to: a header line, the lines (at most
// kMaxCollectionSize; a note above the buttons says when there were more), "~O~k" and
// "Abbru~c~h". Ok, Enter or a double click goes to the line's CD: it becomes current in work
// area 1, and a line of a song shows the CD's song list with that song focused.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kavelo {

struct PickLine {
  std::string text;       // code page 437
  int32_t cdRecNo = 0;    // the CD's record number in CD1.DBF
  int32_t songRecNo = 0;  // the song's in CD2.DBF; 0: the line is the CD's
};

// Needs work area 1 current. Shows the window modally; on Ok goes to the chosen line as
// above and returns true, on cancel returns false with the tables where they were. total
// is the number of lines found (lines may hold fewer).
bool ShowPickList(std::string_view title, uint16_t helpCtx, std::string_view header,
                  const std::vector<PickLine>& lines, std::size_t total);

}  // namespace kavelo
