#pragma once
// Finding the records of one CD number and moving them to another number: the CDs that
// carry it (work area 1, CDNR controlling) and the songs that hang on it (work area 2, CDSNR
// controlling). Each routine selects the table it works on and leaves the current work area
// as it was.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/work_area.h"

namespace kavelo {

// The CD table without its filter while the object lives, the filter back on afterwards (the
// position does not move). A filter hides CDs from FIND, but the numbers of the hidden CDs are
// in use all the same: the number checks, the proposal and making room see every CD.
class CdFilterLifted {
 public:
  CdFilterLifted();
  ~CdFilterLifted();
  CdFilterLifted(const CdFilterLifted&) = delete;
  CdFilterLifted& operator=(const CdFilterLifted&) = delete;

 private:
  FilterCondition filter_;
};

// The record numbers of the CDs whose Nr is nr (5 characters), in index order. The CD table
// is left where the search ended.
std::vector<int32_t> CdRecNosOf(const std::string& nr);

// The record numbers of the songs whose CdNr is nr (5 characters), in song number order.
std::vector<int32_t> SongRecNosOf(const std::string& nr);

// Gives the songs (area 2) at these record numbers the CD number nr, each rewritten with
// REPLACE so that its indexes follow.
void SetSongCdNumber(const std::vector<int32_t>& recNos, const std::string& nr);

// Every song whose CdNr is oldNr gets newNr (the songs follow a renumbered CD).
void RenumberSongs(const std::string& oldNr, const std::string& newNr);

}  // namespace kavelo
