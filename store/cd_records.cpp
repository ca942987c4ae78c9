/*
 * Collects the record numbers that belong to a CD number and moves songs to another number. The
 * searches hand back a finished list, and SetSongCdNumber goes to the records only afterwards:
 * REPLACE gives a song a new place in the very index that the search walks with SKIP, so changing
 * songs during the walk could lose some. AreaScope brings the caller's work area back at the end
 * of each routine.
 */
#include "store/cd_records.h"

#include "engine/editing.h"
#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "engine/work_area.h"
#include "store/area_scope.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"

namespace kavelo {

namespace {

// The records of the current area whose key begins with nr while same(nr) holds for the
// buffer.
template <typename Same>
std::vector<int32_t> RecNosFrom(const std::string& nr, Same same) {
  std::vector<int32_t> recNos;
  FIND(nr);
  if (!IndexFound()) return recNos;
  for (; !dEOF() && same(); SKIP(1)) recNos.push_back(RecNo());
  return recNos;
}

}  // namespace

CdFilterLifted::CdFilterLifted() {
  WorkArea* cds = AreaTable(kCdArea);
  filter_ = cds->Filter();
  cds->SetFilter(nullptr);
}

CdFilterLifted::~CdFilterLifted() {
  AreaTable(kCdArea)->SetFilter(std::move(filter_));
}

std::vector<int32_t> CdRecNosOf(const std::string& nr) {
  const AreaScope cds(kCdArea);
  return RecNosFrom(nr, [&] { return Buffers().Cd.Nr.View() == nr; });
}

std::vector<int32_t> SongRecNosOf(const std::string& nr) {
  const AreaScope songs(kSongArea);
  return RecNosFrom(nr, [&] { return Buffers().Song.CdNr.View() == nr; });
}

void SetSongCdNumber(const std::vector<int32_t>& recNos, const std::string& nr) {
  const AreaScope songs(kSongArea);
  for (int32_t recNo : recNos) {
    GO(recNo);
    Buffers().Song.CdNr = nr;
    REPLACE();
  }
}

void RenumberSongs(const std::string& oldNr, const std::string& newNr) {
  // With equal numbers the songs would only be rewritten with the value they hold.
  if (oldNr == newNr) return;
  SetSongCdNumber(SongRecNosOf(oldNr), newNr);
}

}  // namespace kavelo
