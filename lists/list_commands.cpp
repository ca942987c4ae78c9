#include "lists/list_commands.h"

#include "engine/navigation.h"
#include "lists/cd_overview.h"
#include "lists/song_list.h"
#include "store/lookup_state.h"

namespace kavelo {

void ShowCdTable() {
  const OverviewChoice choice = ShowCdOverview();
  ReturnToCd(choice.ChosenRecNo > 0 ? choice.ChosenRecNo : Lookup().ReturnRecNo);
}

void ShowSongs(bool afterSearch) {
  ShowSongList(afterSearch);
}

void ReturnToCd(int32_t recNo) {
  if (recNo >= 1 && recNo <= RecCount()) {
    GO(recNo);
  } else {
    GoTop();
  }
}

}  // namespace kavelo
