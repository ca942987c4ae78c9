/*
 * Opens the list windows and then settles which CD is current.
 */
#include "lists/list_commands.h"

#include "engine/navigation.h"
#include "lists/cd_overview.h"
#include "lists/go_if_record.h"
#include "lists/song_list.h"
#include "store/lookup_state.h"

namespace kavelo {

void ShowCdTable() {
  const OverviewChoice choice = ShowCdOverview();
  // A ChosenRecNo of 0 falls back to ReturnRecNo; GoTop serves when the number picked is outside
  // the table.
  if (!GoIfRecord(choice.ChosenRecNo > 0 ? choice.ChosenRecNo : Lookup().ReturnRecNo)) GoTop();
}

void ShowSongs(bool afterSearch) {
  ShowSongList(afterSearch);
}

}  // namespace kavelo
