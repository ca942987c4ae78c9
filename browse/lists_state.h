#pragma once
// What the list, search and filter commands keep between two commands.

#include <cstdint>
#include <string>

namespace kavelo {

struct ListsState {
  // The performer name asked last; the next question offers it.
  std::string LastPerformer;
  // True once a performer search found a song; "Weitersuchen" goes on after it.
  bool PerformerFound = false;
  // The song found last (record number in the song table) and the number of its CD.
  int32_t PerformerSongRecNo = 0;
  std::string PerformerCdNr;
  // The kind of sound carrier the filter of the CD table shows; empty while it is off.
  std::string FilterArt;
};

// The program's one lists state; ResetProgramState() puts it back to the values above.
ListsState& Lists();

}  // namespace kavelo
