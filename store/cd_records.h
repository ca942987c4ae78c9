#pragma once
// Finding the records of one CD number and moving them to another number: the CDs that
// carry it (work area 1, CDNR controlling) and the songs that hang on it (work area 2, CDSNR
// controlling). Each routine expects work area 1 to be current and leaves it current.

#include <cstdint>
#include <string>
#include <vector>

namespace kavelo {

// The record numbers of the CDs whose Nr is nr (5 characters), in index order. The CD table
// is left where the search ended.
std::vector<int32_t> CdRecNosOf(const std::string& nr);

// The record numbers of the songs whose CdNr is nr (5 characters), in song number order.
std::vector<int32_t> SongRecNosOf(const std::string& nr);

// Gives the CDs (area 1) or songs (area 2) at these record numbers the number nr, each
// rewritten with REPLACE so that its indexes follow.
void SetCdNumber(const std::vector<int32_t>& recNos, const std::string& nr);
void SetSongCdNumber(const std::vector<int32_t>& recNos, const std::string& nr);

// Every song whose CdNr is oldNr gets newNr (the songs follow a renumbered CD).
void RenumberSongs(const std::string& oldNr, const std::string& newNr);

}  // namespace kavelo
