#include "browse/performer_search.h"

#include <string>

#include "browse/go_if_record.h"
#include "browse/lists_state.h"
#include "browse/performer_query.h"
#include "browse/text_query.h"
#include "engine/index_operations.h"
#include "engine/navigation.h"
#include "engine/search.h"
#include "engine/text_routines.h"
#include "engine/work_area.h"
#include "store/area_scope.h"
#include "store/catalog_buffers.h"
#include "store/catalog_tables.h"

namespace kavelo {

namespace {

constexpr int kInterpretField = 3;

// With the song table on a song that carries the performer: from there on (in record order)
// the first such song whose CD the CD table shows and that does not belong to the CD
// skipCdNr. Found: the CD table stands on its CD, the song table on the song, and the lists
// state notes both.
bool TakeSongFromHere(const std::string& name, const std::string& skipCdNr) {
  AreaScope area(kSongArea);
  for (;;) {
    const std::string cdNr(Buffers().Song.CdNr.View());
    const int32_t songRecNo = RecNo();
    if (cdNr != skipCdNr) {
      area.Switch(kCdArea);
      FIND(cdNr);
      if (IndexFound()) {
        ListsState& state = Lists();
        state.PerformerFound = true;
        state.PerformerSongRecNo = songRecNo;
        state.PerformerCdNr = cdNr;
        return true;
      }
      area.Switch(kSongArea);
      GO(songRecNo);
    }
    if (Search(name, kInterpretField, false) == 0) return false;
  }
}

// From the song after the one found last: the next song of the performer whose CD the CD
// table shows, as TakeSongFromHere.
bool TakeNextSong(const ListsState& state) {
  {
    const AreaScope songs(kSongArea);
    if (!GoIfRecord(state.PerformerSongRecNo) ||
        Search(state.LastPerformer, kInterpretField, false) == 0) {
      return false;
    }
  }
  return TakeSongFromHere(state.LastPerformer, state.PerformerCdNr);
}

// The end of a search without a (further) match: the CD that was current stays, foundFlag
// is cleared (so that no song list follows the message) and the message names the performer.
void NoMatch(int32_t keptCd, bool& foundFlag, const std::string& lead, const std::string& name) {
  GoIfRecord(keptCd);
  foundFlag = false;
  ShowInformation(lead + "\rInterpreten \"" + RTrim(name) + "\".");
}

}  // namespace

void FindPerformer(bool& foundFlag) {
  const AreaScope cds(kCdArea);
  ListsState& state = Lists();
  std::string name = state.LastPerformer;
  const int32_t keptCd = RecNo();
  AskPerformer(name);
  if (name == kRefusedPerformer) {
    foundFlag = false;
    return;
  }
  state.LastPerformer = name;
  state.PerformerFound = false;
  if (TakeSongFromHere(name, std::string())) {
    foundFlag = true;
  } else {
    NoMatch(keptCd, foundFlag, "Keine gezeigte CD hat einen Song des", name);
  }
}

void FindNextPerformer(bool& foundFlag) {
  ListsState& state = Lists();
  if (!state.PerformerFound) {
    FindPerformer(foundFlag);
    return;
  }
  const AreaScope cds(kCdArea);
  const int32_t keptCd = RecNo();
  if (TakeNextSong(state)) {
    foundFlag = true;
    return;
  }
  state.PerformerFound = false;
  NoMatch(keptCd, foundFlag, "Keine weitere CD mit dem", state.LastPerformer);
}

}  // namespace kavelo
